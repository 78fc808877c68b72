#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Stand-ins for the system calls of a save, so a test can play a full disk or a short
// write. An empty hook means the real call.
struct WriteSeam {
    std::function<ssize_t(int fd, const void* buf, std::size_t len)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* file)> unlink;
};

// Takes file away, or the target of a link (the link stays, for the next save to fill),
// and flushes the folder entry. True when no file is left there, also when none was.
bool removeDataFile(const std::filesystem::path& file, const WriteSeam& seam = {});

// Writes content next to file under a name of its own, flushes it to the disk and only
// then renames it over file, so a crash or a full disk never leaves half a save behind.
// False when the new content could not be put in place; the old file is then untouched.
// Without flush, the rename does not wait for the disk: other programs still see the old
// content or the new, never a part, but a system crash may lose the new one.
//
// A symbolic link stays a link: its target is replaced, in the target's folder; a link that
// linkTarget will not follow is a failed save. The new file keeps the mode of the one it
// replaces.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content,
                         const WriteSeam& seam = {}, bool flush = true);

// Where a chain of symbolic links from file ends; file itself when it is no link. Nothing
// when a link of the chain is one the system's protected_symlinks rule would not follow: a
// link in a sticky folder that anyone may write to (/tmp), owned neither by this user nor
// by the folder's owner, is someone else's trap, whatever that setting says on this system.
std::optional<std::filesystem::path> linkTarget(const std::filesystem::path& file);

// The game's files are a few kilobytes; anything this large is not one of them.
inline constexpr std::size_t kMaxDataFileBytes = 16u * 1024u * 1024u;

// What reading a data file gave.
struct FileContent {
    enum class State {
        Missing,  // nothing there
        Whole,    // bytes is all of the file
        // The file is there but could not be read whole: no permission, not a regular
        // file, larger than the limit, a read that failed. bytes is what was read, if any.
        // Such a file must never be replaced by a save made from a part of it.
        Partial,
    };
    State state = State::Missing;
    std::string bytes;

    bool operator==(const FileContent&) const = default;
};

// Reads at most maxBytes of file, following symbolic links that linkTarget follows; a link
// it would not follow is a file that is there and cannot be read (Partial).
FileContent readDataFile(const std::filesystem::path& file,
                         std::size_t maxBytes = kMaxDataFileBytes);

// The whole content of a regular file; nothing for a file that is missing or that cannot
// be read whole.
std::optional<std::string> readFile(const std::filesystem::path& file,
                                    std::size_t maxBytes = kMaxDataFileBytes);

}  // namespace velmora
