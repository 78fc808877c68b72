/*
 * Fixed colours, all opaque with alpha 255, declared inline so that many source files can include
 * them and share one definition.
 */
#pragma once

#include "platform/Canvas.h"

namespace velmora::palette {

// One palette for every screen: deep blue stage, warm gold accents, readable buttons.
inline constexpr Color background{24, 44, 92, 255};
inline constexpr Color backgroundBoard{30, 70, 120, 255};
inline constexpr Color panel{240, 236, 222, 255};
inline constexpr Color gold{246, 190, 40, 255};
inline constexpr Color darkGold{149, 106, 14, 255};
inline constexpr Color button{232, 92, 40, 255};
inline constexpr Color buttonDark{150, 48, 16, 255};
inline constexpr Color green{60, 170, 80, 255};
inline constexpr Color red{237, 31, 36, 255};
inline constexpr Color white{255, 255, 255, 255};
inline constexpr Color black{0, 0, 0, 255};
// The board's key labels take the same values from their own kLabelGrey in Responder.cpp, so a
// change here does not reach them.
inline constexpr Color keyGrey{51, 51, 51, 255};
inline constexpr Color keyFace{250, 246, 232, 255};
inline constexpr Color keyUsed{140, 140, 150, 255};

}  // namespace velmora::palette
