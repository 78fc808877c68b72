#pragma once

#include <string>

#include "board/RoundEnd.h"
#include "core/Context.h"

namespace velmora {

// A key was released with its lower-case letter. In the normal mode it reveals and pays
// every hidden copy of the letter; in the answer-all mode it answers the green cell.
// The end of the visit that follows is asked of the board's round-end timer.
void confereLetra(Context& ctx, const std::string& letra, const RoundEndTimer& roundEnd);

}  // namespace velmora
