/*
 * Gives the screen "responder" its own background and any other name the common one.
 */
#include "app/ScreenLook.h"

#include "art/Palette.h"

namespace velmora {

Color backgroundOf(const std::string& screen) {
    if (screen == "responder") return palette::backgroundBoard;
    return palette::background;
}

}  // namespace velmora
