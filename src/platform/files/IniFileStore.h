#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Services.h"
#include "platform/files/AtomicFile.h"

namespace velmora {

// The game's INI files, all in one data folder (created on the first save). A store made
// with an empty folder has none: its files read as missing and every save fails.
//
// A session reads the whole file when it opens and writes the whole file again on close(),
// and only when a write changed something. A missing file opens empty. A file that is there
// but cannot be read whole (no permission, not a regular file, over kMaxDataFileBytes, a
// failed read) opens with what could be read of it and is never replaced: close() of a
// session that wrote to it fails. A NUL byte reads as U+FFFD, so it damages only its line.
// A file in UTF-16 with its byte order mark reads as the text it holds, and a save writes it
// back as UTF-8.
// A session dropped without close() writes nothing.
//
// Several copies of the game may share the folder. close() saves under the file's lock
// (FileLock) and reads the file again under it: when another copy saved since this session
// read it, this session's writes are made again on what that copy left, so neither save
// undoes the other. A lock not had in time is a failed close().
//
// Names of sections and keys compare without regard to ASCII case, as INI files do.
class IniFileStore : public SettingsStore {
  public:
    explicit IniFileStore(std::filesystem::path dataFolder, WriteSeam seam = {});
    ~IniFileStore() override;

    std::unique_ptr<IniSession> open(const std::string& fileName) override;

    const std::filesystem::path& folder() const { return folder_; }

    struct Shared;

    // The lock of one file of the store, held until dropped. What reads the file and saves
    // it back from what it read (the score table merges a score into it) holds this across
    // both; sessions of this store save under it without taking it again.
    class Held {
      public:
        Held(std::shared_ptr<Shared> shared, std::string key);
        Held(Held&& other) noexcept;
        Held& operator=(Held&&) = delete;
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held();

      private:
        std::shared_ptr<Shared> shared_;
        std::string key_;
    };
    // Nothing when another copy keeps the lock past the wait, or no lock file can be made.
    std::optional<Held> lock(const std::string& fileName);

  private:
    std::filesystem::path folder_;
    WriteSeam seam_;
    // Shared with the sessions, so a session may outlive the store.
    std::shared_ptr<Shared> shared_;
};

// Text with every ASCII control character removed (line breaks, tabs, NUL, DEL). On one line
// of an INI file a line break would start a new key or section; whatever a player typed must
// never get that far.
std::string stripControlChars(std::string_view text);

}  // namespace velmora
