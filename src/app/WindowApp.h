#pragma once

#include <string>

namespace velmora {

// Plays in a window until the player quits or closes it; returns the exit status.
int runWindow(const std::string& dataDir);

}  // namespace velmora
