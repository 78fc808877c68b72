// Placeholder until the wheel screen lands: delete this file when it does.
#include "wheel/WheelScreen.h"

namespace velmora {

void buildJogo(Context&) {}

}  // namespace velmora
