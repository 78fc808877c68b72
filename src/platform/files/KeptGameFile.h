#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/Services.h"
#include "platform/files/AtomicFile.h"

namespace velmora {

// The game in progress, kept in "jogo_salvo.ini" in the data folder beside the settings file
// and the score table, and saved as they are: whole or not at all (a temporary file, flushed,
// renamed over the old one), under the file's lock so that two copies of the game on one
// folder never interleave, through a symbolic link to its target, keeping the file's mode.
// Each call does its work before it returns; KeptGameThread does it away from the frame.
class KeptGameFile : public GameKeeper {
  public:
    static constexpr const char* kFileName = "jogo_salvo.ini";
    // A kept game is a few kilobytes; a file far larger is none of ours.
    static constexpr std::size_t kMaxBytes = 256u * 1024u;

    // console takes the one line said about a kept file that is not taken up.
    KeptGameFile(std::filesystem::path dataFolder, std::ostream& console, WriteSeam seam = {});

    std::optional<std::string> takeKept() override;
    void keep(std::string text) override;
    void drop() override;
    void dropDamaged(const std::string& why) override;
    void finish() override {}
    bool failedSinceAsked() override;

    const std::filesystem::path& file() const { return file_; }

  private:
    // Runs a change of the file under its lock; false when it could not be made.
    template <class Change>
    bool underLock(Change change);
    void settle(bool done);

    std::filesystem::path file_;
    std::ostream& console_;
    WriteSeam seam_;
    bool taken_ = false;
    bool failing_ = false;
    bool toTell_ = false;
};

}  // namespace velmora
