#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Services.h"
#include "platform/files/AtomicFile.h"

namespace velmora {

// The game's INI files, all in one data folder (created on the first save).
//
// A session reads the whole file when it opens and writes the whole file again on close(),
// and only when a write changed something. A file that is missing, unreadable or not a
// regular file opens empty. A session dropped without close() writes nothing.
//
// Names of sections and keys compare without regard to ASCII case, as INI files do.
class IniFileStore : public SettingsStore {
  public:
    explicit IniFileStore(std::filesystem::path dataFolder, WriteSeam seam = {});
    ~IniFileStore() override;

    std::unique_ptr<IniSession> open(const std::string& fileName) override;

    const std::filesystem::path& folder() const { return folder_; }

    struct Parsed;

  private:
    std::filesystem::path folder_;
    WriteSeam seam_;
    // Shared with the sessions, so a session may outlive the store.
    std::shared_ptr<Parsed> parsed_;
};

// Text with every ASCII control character removed (line breaks, tabs, NUL, DEL). On one line
// of an INI file a line break would start a new key or section; whatever a player typed must
// never get that far.
std::string stripControlChars(std::string_view text);

}  // namespace velmora
