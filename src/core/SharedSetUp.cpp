#include "core/SharedSetUp.h"

namespace velmora {

// The three screens that frame a game share no set-up beyond what each entry does itself;
// this is the one place to put one, so that all three get it in the same order.
void sharedSetUp(Context& /*ctx*/) {}

}  // namespace velmora
