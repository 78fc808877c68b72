#include "wheel/SectorTable.h"

namespace velmora {

MicroDegrees lookupAngle(MicroDegrees stopAngle) {
    return stopAngle >= boundAngle(kWrapStopHundredths) ? 0 : stopAngle;
}

int sectorValueAt(MicroDegrees stopAngle) {
    for (std::size_t i = 0; i < kSectors.size(); ++i) {
        const Sector& s = kSectors[i];
        const bool last = i + 1 == kSectors.size();
        if (stopAngle >= boundAngle(s.from) && (last || stopAngle <= boundAngle(s.to))) {
            return s.value;
        }
    }
    // Only a negative angle gets here, which the wheel never reaches; band 1 is the safe read.
    return kSectors.front().value;
}

}  // namespace velmora
