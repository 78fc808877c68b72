#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Signals.h"
#include "app/WindowApp.h"

namespace {

// The per-user data folder; with none to be had the game plays on and saves nothing, rather
// than write where the next start would not look.
std::string defaultDataDir() {
    const auto choice = velmora::userDataFolder([](const char* name) { return std::getenv(name); });
    if (choice.folder) return choice.folder->string();
    std::cerr << "velmora: no data folder (" << choice.problem << "); playing without saving\n";
    return {};
}

int run(int argc, char** argv) {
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

}  // namespace

int main(int argc, char** argv) {
    velmora::ignoreFileSizeSignal();
    // Out of memory, the program stops with one line, from wherever it was: a save that was
    // under way is dropped before its rename, so no file is touched.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "velmora: out of memory\n";
        return 1;
    }
}
