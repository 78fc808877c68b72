// Names read from either data file arrive as a typed name would: cleaned by the same rule and
// cut to the fifteen characters a name may have, so neither a long name nor a broken byte
// of a file reaches the screen, the prompt, the dump or the next save.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "core/Text.h"
#include "platform/Utf8.h"
#include "platform/files/IniFileStore.h"
#include "platform/files/ScoreFile.h"
#include "screens/Nomes.h"
#include "support/ScratchFolder.h"
#include "wordbank/SettingsFile.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

bool wellFormed(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Decoded d = utf8::decodeAt(text, at);
        if (!d.valid) return false;
        at += d.size;
    }
    return true;
}

struct StoredName {
    const char* label;
    std::string stored;  // as it stands in the file, between "= " and the line's end
    std::string kept;
};

const std::vector<StoredName>& storedNames() {
    static const std::vector<StoredName> names = {
        {"two hundred letters", std::string(200, 'W'), std::string(15, 'W')},
        {"twenty thousand letters", std::string(20000, 'n'), std::string(15, 'n')},
        {"accented letters count one each", "ÁÉÍÓÚáéíóúÇçÃõÂ" + std::string("ê e mais"),
         "ÁÉÍÓÚáéíóúÇçÃõÂ"},
        {"a byte that is no character", "Ana\xFF Maria", "Ana\uFFFD Maria"},
        {"a character cut short at the end", "Jo\xC3", "Jo\uFFFD"},
        {"a right-to-left override",
         "\xE2\x80\xAE"
         "ateB",
         "ateB"},
        {"a C1 control",
         "Bi\xC2\x9B"
         "a",
         "Bia"},
        {"fifteen, the last accented", "Maria Aparecidá", "Maria Aparecidá"},
    };
    return names;
}

class NamesFromFiles : public velmora::testing::ScratchFolderTest {
  protected:
    void writeRaw(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(NamesFromFiles, ScoreFileNamesAreKeptAsTypedNamesAre) {
    for (const StoredName& n : storedNames()) {
        SCOPED_TRACE(n.label);
        writeRaw(dir_ / ScoreFile::kFileName,
                 "[Placar]\nnome1 = " + n.stored + "\npontos1 = 900\n");
        ScoreFile table(dir_);
        EXPECT_EQ(table.slot(1).name, n.kept);
        EXPECT_EQ(table.slot(1).name, nomeDigitado(n.stored, "")) << "the same rule";
        EXPECT_LE(text::length(table.slot(1).name), kMaxNome);
        EXPECT_TRUE(wellFormed(table.slot(1).name));

        // The next save writes the name as it was shown.
        ASSERT_EQ(table.add("Bia", 100), ScoreAddResult::Entered);
        ScoreFile reread(dir_);
        EXPECT_EQ(reread.slot(1).name, n.kept);
        auto raw = IniFileStore(dir_).open(ScoreFile::kFileName);
        EXPECT_EQ(raw->read("Placar", "nome1", ""), n.kept);
    }
}

// A long name never gets as far as the prompt: the name loaded at start-up is the one the
// players screen proposes.
TEST_F(NamesFromFiles, SettingsFileNamesAreKeptAsTypedNamesAre) {
    for (const StoredName& n : storedNames()) {
        SCOPED_TRACE(n.label);
        writeRaw(dir_ / kSettingsFile, "[Settings]\n1 = CASA|Casa|1\n[Nomes]\n1 = " + n.stored +
                                           "\n2 = " + n.stored + "\n");
        IniFileStore store(dir_);
        GameState state;
        loadNames(store, state);
        EXPECT_EQ(state.gNome1, n.kept);
        EXPECT_EQ(state.gNome2, n.kept);
        EXPECT_EQ(state.gNome1, nomeDigitado(n.stored, "")) << "the same rule";
    }
}

TEST_F(NamesFromFiles, DumpOfADamagedTableIsWellFormedText) {
    writeRaw(dir_ / ScoreFile::kFileName,
             "[Placar]\nnome1 = Z\xC3\x28\xFF" + std::string(300, 'z') + "\npontos1 = 900\n");
    HeadlessOptions options;
    options.dataDir = dir_.string();
    std::istringstream script("frames 2\nclick BtnPlacar\nframes 1\ndump\n");
    std::ostringstream out, err;
    ASSERT_EQ(runHeadless(script, options, out, err), 0) << err.str();
    const std::string dump = out.str().substr(out.str().rfind("{\"frame\""));
    EXPECT_NE(dump.find("\"event\":\"dump\""), std::string::npos);
    EXPECT_NE(dump.find("Z\uFFFD(\uFFFDzzzzzzzzzzz\""), std::string::npos) << dump.substr(0, 300);
    EXPECT_TRUE(wellFormed(out.str()));
}

}  // namespace
