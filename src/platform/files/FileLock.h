#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace velmora {

// How long a save waits for another copy of the game to finish its own save of the same
// file. Saves take milliseconds; a lock held longer belongs to a copy that is stuck, and
// the save is then reported as failed rather than freezing the game.
inline constexpr std::chrono::milliseconds kLockWait{2000};

// An advisory lock (flock) on a file of its own, beside the data file it guards: the data
// file itself is replaced by a rename at every save, which would leave a lock on it behind
// with the old file. Every copy of the game that saves the same data file takes the same
// lock, so one copy's read, merge and rename never interleave with another's.
class FileLock {
  public:
    // The lock, once had; nothing when the lock file cannot be opened, is not a plain file
    // (a FIFO, a folder, a link), or another holder keeps it past wait.
    static std::optional<FileLock> take(const std::filesystem::path& lockFile,
                                        std::chrono::milliseconds wait = kLockWait);

    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

  private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace velmora
