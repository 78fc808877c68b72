#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace velmora {

std::optional<FileLock> FileLock::take(const std::filesystem::path& lockFile,
                                       std::chrono::milliseconds wait) {
    // O_NONBLOCK: a FIFO put where the lock file goes would hold open() until someone
    // writes to it, and the save, the game and its end with it.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    // A lock file that is there already locks as well when only reading is allowed.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        fd = ::open(lockFile.c_str(), O_RDONLY | kFlags);
    }
    if (fd < 0) return std::nullopt;
    // Only a plain file is a lock all copies agree on; a FIFO, a device or a socket put
    // there by someone else is a save that cannot be made safely.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }

    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FileLock(fd);
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) break;
        // Short waits at first, since most saves are done in a few milliseconds.
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
    ::close(fd);
    return std::nullopt;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    // Closing the only descriptor of the lock file lets the lock go.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace velmora
