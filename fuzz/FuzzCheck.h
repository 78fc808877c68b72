#pragma once

// What the fuzz targets share: a promise that aborts the run when broken, and a scratch
// data folder of the process's own.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/files/AtomicFile.h"

namespace velmora::fuzz {

// Aborts with the promise that the input broke; libFuzzer keeps the input as a finding.
inline void require(bool holds, std::string_view promise, std::string_view detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "broken: %.*s\n", static_cast<int>(promise.size()), promise.data());
    if (!detail.empty()) {
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    }
    std::abort();
}

// One folder per process for as long as it runs; libFuzzer's -fork and -jobs runs each get
// their own.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        static const std::string removeAtExit = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// The saves go through the real writer; only the flush to the disk is skipped, which a fuzz
// run of thousands of saves a second has no use for.
inline WriteSeam noFlushSeam() {
    WriteSeam seam;
    seam.fsync = [](int) { return 0; };
    return seam;
}

inline void writeRaw(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string shown(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace velmora::fuzz
