#pragma once

#include <string>

namespace velmora {

// Plays in a window until the player quits or closes it; returns the exit status.
// An empty dataDir is no data folder: the game plays and saves nothing.
int runWindow(const std::string& dataDir, const std::string& fontDir = VELMORA_FONT_DIR);

}  // namespace velmora
