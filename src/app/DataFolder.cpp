/*
 * Chooses the folder for the game's files from the environment passed in, trying XDG_DATA_HOME and
 * then HOME, and reports a problem text when neither gives one.
 */
#include "app/DataFolder.h"

#include <system_error>

namespace velmora {

namespace {

// Null and the empty string both count as not absolute.
bool absolute(const char* value) {
    return value && value[0] == '/';
}

// The game's own folder under base, made if needed; nothing when it cannot be had.
std::optional<std::filesystem::path> gameFolderIn(const std::filesystem::path& base) {
    const std::filesystem::path folder = base / "Velmora" / "velmora";
    std::error_code error;
    // The error is not looked at, because the directory test that follows decides for new and
    // existing folders alike.
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}

}  // namespace

DataFolderChoice userDataFolder(const Environment& env) {
    const char* xdg = env("XDG_DATA_HOME");
    if (absolute(xdg)) {
        // A failure here is not reported; the search goes on with HOME.
        if (auto folder = gameFolderIn(xdg)) return {std::move(folder), {}};
    }
    const char* home = env("HOME");
    if (!home || !*home) return {std::nullopt, "HOME is not set"};
    if (!absolute(home)) return {std::nullopt, "HOME is not an absolute path"};
    const std::filesystem::path base = std::filesystem::path(home) / ".local" / "share";
    if (auto folder = gameFolderIn(base)) return {std::move(folder), {}};
    return {std::nullopt, (base / "Velmora" / "velmora").string() + " cannot be made"};
}

}  // namespace velmora
