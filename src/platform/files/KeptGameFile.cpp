#include "platform/files/KeptGameFile.h"

#include <ostream>
#include <system_error>
#include <utility>

#include "platform/files/FileLock.h"

namespace velmora {

KeptGameFile::KeptGameFile(std::filesystem::path dataFolder, std::ostream& console, WriteSeam seam)
    // Without a folder there is nowhere to keep a game: every keep fails, and is told so.
    : file_(dataFolder.empty() ? std::filesystem::path() : dataFolder / kFileName),
      console_(console),
      seam_(std::move(seam)) {}

std::optional<std::string> KeptGameFile::takeKept() {
    if (taken_ || file_.empty()) return std::nullopt;
    taken_ = true;
    FileContent content = readDataFile(file_, kMaxBytes);
    if (content.state == FileContent::State::Missing) return std::nullopt;
    if (content.state == FileContent::State::Partial) {
        dropDamaged("it cannot be read whole");
        return std::nullopt;
    }
    return std::move(content.bytes);
}

template <class Change>
bool KeptGameFile::underLock(Change change) {
    if (file_.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error) return false;
    // Beside the file the keeps replace, as the other data files lock theirs.
    const auto target = linkTarget(file_);
    if (!target) return false;
    const auto lock = FileLock::take(target->string() + ".lock");
    return lock && change();
}

// Written every time, also a text the file had a moment ago: another copy of the game on
// the folder may have dropped it since, when its own game ended.
void KeptGameFile::keep(std::string text) {
    settle(underLock([&] { return writeFileAtomically(file_, text, seam_); }));
}

void KeptGameFile::drop() {
    if (file_.empty() || underLock([&] { return removeDataFile(file_, seam_); })) return;
    // Nothing the player can do about it in the game; the next start finds the game of the
    // last kept point again.
    console_ << "velmora: cannot remove " << file_.string() << "\n";
    console_.flush();
}

void KeptGameFile::dropDamaged(const std::string& why) {
    console_ << "velmora: the game kept in " << kFileName << " is not taken up (" << why
             << "); it is dropped\n";
    console_.flush();
    drop();
}

void KeptGameFile::settle(bool done) {
    if (!done && !failing_) toTell_ = true;
    failing_ = !done;
}

bool KeptGameFile::failedSinceAsked() {
    return std::exchange(toTell_, false);
}

}  // namespace velmora
