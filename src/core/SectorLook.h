#pragma once

#include <string>

#include "platform/Canvas.h"

namespace velmora {

// How a sector of the wheel looks: its face colour, what is written on it and in which
// colour. Every value has a colour of its own, and no two neighbours share a value, so the
// colour under the pointer tells the sector. The wheel's art and the board's value at stake
// both show it, so it stands below both.
struct SectorLook {
    Color face;
    Color ink;
    std::string label;
};

inline SectorLook sectorLook(int value) {
    constexpr Color dark{34, 30, 36, 255};
    constexpr Color light{255, 255, 255, 255};
    switch (value) {
        case 0:
            return {{246, 244, 238, 255}, dark, "PASSA A VEZ"};
        case -100:
            return {{24, 22, 26, 255}, light, "PERDE TUDO"};
        case 100:
            return {{64, 160, 224, 255}, dark, "100"};
        case 200:
            return {{52, 196, 110, 255}, dark, "200"};
        case 300:
            return {{248, 204, 32, 255}, dark, "300"};
        case 400:
            return {{238, 128, 36, 255}, dark, "400"};
        case 500:
            return {{150, 84, 184, 255}, light, "500"};
        case 600:
            return {{30, 184, 164, 255}, dark, "600"};
        case 700:
            return {{222, 58, 50, 255}, light, "700"};
        case 800:
            return {{244, 130, 176, 255}, dark, "800"};
        case 900:
            return {{36, 72, 168, 255}, light, "900"};
        case 1000:
            return {{160, 18, 84, 255}, light, "1000"};
        default:
            return {{128, 128, 128, 255}, light, std::to_string(value)};
    }
}

}  // namespace velmora
