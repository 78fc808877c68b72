#pragma once

#include <string>

#include "core/GameState.h"
#include "platform/Services.h"

namespace velmora {

inline constexpr const char* kSettingsFile = "tiv_velmora_v1.ini";
inline constexpr const char* kBankSection = "Settings";
inline constexpr const char* kNamesSection = "Nomes";

// First start: writes the whole bank and the two default names in one opening.
// A file that already has the bank is left as it is.
void seedIfNeeded(SettingsStore& store);

// gNome1 and gNome2 from the file; "" for what is missing.
void loadNames(SettingsStore& store, GameState& state);

// One opening, one write per name given (key "1" then key "2"); false when the file could
// not be saved, and the names on disk are then the ones it held before.
[[nodiscard]] bool writeName1(SettingsStore& store, const std::string& nome1);
[[nodiscard]] bool writeNames(SettingsStore& store, const std::string& nome1,
                              const std::string& nome2);

}  // namespace velmora
