#include "platform/web/BrowserStorage.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace velmora {

WriteSeam keptWrites(BrowserStorage& storage) {
    WriteSeam seam;
    seam.write = [&storage](int fd, const void* buf, std::size_t len) -> ssize_t {
        if (!storage.available()) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, buf, len);
    };
    // Checked again at the rename, which every save ends with (an empty file writes nothing).
    seam.rename = [&storage](const char* from, const char* to) {
        if (!storage.available()) {
            errno = ENOSPC;
            return -1;
        }
        const int result = ::rename(from, to);
        if (result == 0) storage.flushSoon();
        return result;
    };
    // A kept game dropped is a change the browser must keep as well.
    seam.unlink = [&storage](const char* file) {
        const int result = ::unlink(file);
        if (result == 0) storage.flushSoon();
        return result;
    };
    return seam;
}

}  // namespace velmora
