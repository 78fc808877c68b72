#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace velmora {

// The folder of the game's files when none is given on the command line, by the XDG rule:
// $XDG_DATA_HOME/Velmora/velmora when XDG_DATA_HOME is an absolute path where that folder is
// or can be made, else $HOME/.local/share/Velmora/velmora (the folder earlier versions used).
// A relative or unusable XDG_DATA_HOME is ignored. The folder is made when missing.
struct DataFolderChoice {
    std::optional<std::filesystem::path> folder;
    std::string problem;  // why there is none, when there is none
};

// The value of an environment variable, or null; getenv by default.
using Environment = std::function<const char*(const char* name)>;

DataFolderChoice userDataFolder(const Environment& env);

}  // namespace velmora
