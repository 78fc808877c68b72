#pragma once

#include "core/Context.h"

namespace velmora {

// The board screen, responder: the hidden words, the keyboard and the hint line.
void buildResponder(Context& ctx);

}  // namespace velmora
