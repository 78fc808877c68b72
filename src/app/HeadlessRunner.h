#pragma once

#include <istream>
#include <ostream>

#include "platform/headless/HeadlessServices.h"

namespace velmora {

// Plays a replay script without a window, printing events as JSON lines on out.
// Returns the exit status: 0 at the script's end, 2 for a script error (told on err), or
// for a VELMORA_VECTOR that this processor cannot run.
int runHeadless(std::istream& script, const HeadlessOptions& options, std::ostream& out,
                std::ostream& err);

}  // namespace velmora
