// Placeholder until the board screen lands: delete this file when it does.
#include "board/BoardScreen.h"

namespace velmora {

void buildResponder(Context&) {}

}  // namespace velmora
