#pragma once

#include <array>
#include <filesystem>
#include <optional>

#include "platform/Services.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/IniFileStore.h"

namespace velmora {

// The local high-score table, kept in "placar_local.ini" in the data folder:
//
//   [Placar]
//   nome1 = Ana
//   pontos1 = 1500
//   ...
//   nome10 =
//   pontos10 = 0
//
// One section, a name and a score per slot, best first. A slot whose score is missing, not a
// whole decimal number or not above zero reads as empty; the other slots keep their places.
// A name is read as a typed name is kept (keptNome): cleaned and cut to 15 characters.
// Anything else in the file is left as it is when the table is saved.
class ScoreFile : public ScoreTable {
  public:
    static constexpr int kSlots = 10;
    static constexpr const char* kFileName = "placar_local.ini";

    explicit ScoreFile(std::filesystem::path dataFolder, WriteSeam seam = {});

    ScoreAddResult add(const std::string& name, long long score) override;
    ScoreSlot slot(int i) override;
    void reread() override;

  private:
    using Table = std::array<ScoreSlot, kSlots>;

    Table load();

    IniFileStore store_;
    // What the file held when last read or written; slot() is asked every frame.
    std::optional<Table> cache_;
};

}  // namespace velmora
