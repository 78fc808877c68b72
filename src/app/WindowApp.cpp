#include "app/WindowApp.h"

#include <iostream>

namespace velmora {

int runWindow(const std::string&) {
    std::cerr << "velmora: the window is not built yet; play with --headless SCRIPT\n";
    return 1;
}

}  // namespace velmora
