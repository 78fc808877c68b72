#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/WindowApp.h"

namespace {

std::string defaultDataDir() {
    char* path = SDL_GetPrefPath("Velmora", "velmora");
    if (!path) return ".";
    std::string dir(path);
    SDL_free(path);
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velmora;
    auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* e = std::get_if<OptionError>(&parsed)) {
        std::cerr << "velmora: " << e->message << "\n";
        return 2;
    }
    Options options = std::get<Options>(parsed);
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "velmora " << VELMORA_VERSION << "\n";
        return 0;
    }
    if (!options.dataDirGiven) options.run.dataDir = defaultDataDir();
    if (!options.script) return runWindow(options.run.dataDir);
    if (*options.script == "-") return runHeadless(std::cin, options.run, std::cout, std::cerr);
    // A folder opens as a file and only fails at the first read; say what it is.
    std::error_code error;
    if (std::filesystem::is_directory(*options.script, error)) {
        std::cerr << "velmora: the script " << *options.script << " is a folder\n";
        return 2;
    }
    std::ifstream script(*options.script);
    if (!script) {
        std::cerr << "velmora: cannot read the script " << *options.script << "\n";
        return 2;
    }
    return runHeadless(script, options.run, std::cout, std::cerr);
}
