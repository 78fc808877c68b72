#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <string>

namespace velmora {

namespace {

ssize_t callWrite(const WriteSeam& seam, int fd, const void* buf, std::size_t len) {
    return seam.write ? seam.write(fd, buf, len) : ::write(fd, buf, len);
}

int callFsync(const WriteSeam& seam, int fd) {
    return seam.fsync ? seam.fsync(fd) : ::fsync(fd);
}

int callClose(const WriteSeam& seam, int fd) {
    return seam.close ? seam.close(fd) : ::close(fd);
}

int callRename(const WriteSeam& seam, const char* from, const char* to) {
    return seam.rename ? seam.rename(from, to) : ::rename(from, to);
}

bool writeAll(const WriteSeam& seam, int fd, std::string_view content) {
    const char* next = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = callWrite(seam, fd, next, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write that takes nothing and reports no error would loop forever; a disk that
        // accepts no byte is as full as one that says so.
        if (n == 0) return false;
        next += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Two saves of the same file from two threads must not share a temporary file.
std::atomic<unsigned> tempCounter{0};

// A save cut short by a crash or a kill leaves its temporary file behind. The next save of
// the same file takes away those of processes that are gone, so that a folder that saw many
// crashes does not fill up; a live process's, or one we may not ask about, stays.
void removeStaleTemporaries(const std::filesystem::path& folder, const std::string& fileName) {
    const std::string prefix = fileName + ".tmp-";
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const char* pidStart = name.data() + prefix.size();
        const char* end = name.data() + name.size();
        pid_t pid = 0;
        const auto [after, parsed] = std::from_chars(pidStart, end, pid);
        if (parsed != std::errc{} || after == end || *after != '-' || pid <= 0) continue;
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        ::unlink(it->path().c_str());
    }
}

// The kernel's rule for links in sticky folders that anyone may write to, as /tmp: such a
// link is followed only when its owner is the one who follows it or the folder's owner.
bool mayFollow(const std::filesystem::path& link, const struct stat& linkInfo) {
    std::filesystem::path folder = link.parent_path();
    if (folder.empty()) folder = ".";
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0) return false;
    const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
    return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == dir.st_uid;
}

}  // namespace

std::optional<std::filesystem::path> linkTarget(const std::filesystem::path& file) {
    std::filesystem::path at = file;
    // As many links as the system itself follows before it calls the chain a loop.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
        if (!mayFollow(at, info)) return std::nullopt;
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(at, error);
        if (error) return at;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at;
}

bool writeFileAtomically(const std::filesystem::path& linkOrFile, std::string_view content,
                         const WriteSeam& seam, bool flush) {
    if (linkOrFile.empty() || !linkOrFile.has_filename()) return false;
    // A data file the player made a link to stays a link: its target is what is saved, in
    // the target's own folder, where the rename is atomic.
    const std::optional<std::filesystem::path> target = linkTarget(linkOrFile);
    if (!target) return false;
    const std::filesystem::path& file = *target;
    struct stat old {};
    const bool replacing = ::stat(file.c_str(), &old) == 0;

    std::string temp;
    int fd = -1;
    // The name is ours alone (O_EXCL); a leftover from a crashed run with the same pid only
    // moves us on to the next number.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = file.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
               std::to_string(tempCounter.fetch_add(1));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    // A file the player kept private (mode 600, say) stays so; a new one takes the umask.
    // Only the permission bits: a save never makes a set-user-ID file.
    const bool moded = !replacing || ::fchmod(fd, old.st_mode & 0777) == 0;
    const bool written =
        moded && writeAll(seam, fd, content) && (!flush || callFsync(seam, fd) == 0);
    // A failed close can be the first report of a write the disk refused (quota, NFS).
    const bool closed = callClose(seam, fd) == 0;
    if (!written || !closed || callRename(seam, temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }

    // The rename is the moment the new save takes over: from here the old content is gone,
    // so a failing flush of the folder entry cannot be reported as "the old file stays".
    // Some file systems refuse to fsync a folder at all; the save still stands.
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    removeStaleTemporaries(folder, file.filename().string());
    if (!flush) return true;
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        callFsync(seam, dirFd);
        ::close(dirFd);
    }
    return true;
}

bool removeDataFile(const std::filesystem::path& linkOrFile, const WriteSeam& seam) {
    if (linkOrFile.empty() || !linkOrFile.has_filename()) return false;
    const std::optional<std::filesystem::path> target = linkTarget(linkOrFile);
    if (!target) return false;
    const std::filesystem::path& file = *target;
    const int removed = seam.unlink ? seam.unlink(file.c_str()) : ::unlink(file.c_str());
    if (removed != 0) return errno == ENOENT;
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        callFsync(seam, dirFd);
        ::close(dirFd);
    }
    return true;
}

FileContent readDataFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileContent result;
    if (!linkTarget(file)) {
        result.state = FileContent::State::Partial;
        return result;
    }
    // O_NONBLOCK so that a FIFO put in place of a save cannot hold the game at open().
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Only a name that leads nowhere is a file we do not have; a file we may not read
        // is there all the same.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        result.state = missing ? FileContent::State::Missing : FileContent::State::Partial;
        return result;
    }
    result.state = FileContent::State::Partial;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        std::string& content = result.bytes;
        content.reserve(std::min(static_cast<std::size_t>(info.st_size), maxBytes));
        char buffer[16 * 1024];
        // Read to the end rather than trusting st_size: the file may grow while we read.
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            if (n == 0) {
                result.state = FileContent::State::Whole;
                break;
            }
            const std::size_t room = maxBytes - content.size();
            content.append(buffer, std::min(static_cast<std::size_t>(n), room));
            if (static_cast<std::size_t>(n) > room) break;
        }
    }
    ::close(fd);
    return result;
}

std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileContent read = readDataFile(file, maxBytes);
    if (read.state != FileContent::State::Whole) return std::nullopt;
    return std::move(read.bytes);
}

}  // namespace velmora
