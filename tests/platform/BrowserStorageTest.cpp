// The data files as the page saves them: complete in memory first, then handed to the
// browser; and where the browser keeps nothing, every save says it could not be kept, as on
// a full disk, while the game plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/IniFileStore.h"
#include "platform/files/ScoreFile.h"
#include "platform/web/BrowserStorage.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace velmora;
using velmora::testing::Harness;

namespace {

// A browser whose storage can be switched off, and which counts the flushes asked for and
// what the folder held at each (the flush reads the files after the save has ended).
class FakeStorage : public BrowserStorage {
  public:
    bool available() const override { return on; }
    void flushSoon() override { ++flushes; }

    bool on = true;
    int flushes = 0;
};

// The data files in a folder, without the lock files beside them.
int dataFiles(const fs::path& dir) {
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".lock") ++files;
    }
    return files;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KeptWrites : public velmora::testing::ScratchFolderTest {
  protected:
    FakeStorage storage_;
};

TEST_F(KeptWrites, ASettingsSaveIsHandedToTheBrowserOnlyOnceItIsWhole) {
    IniFileStore store(dir_, keptWrites(storage_));
    auto session = store.open("tiv_velmora_v1.ini");
    session->write("Nomes", "nome1", "João");
    EXPECT_EQ(storage_.flushes, 0) << "nothing is flushed before the save";
    ASSERT_TRUE(session->close());
    EXPECT_EQ(storage_.flushes, 1);
    EXPECT_NE(readAll(dir_ / "tiv_velmora_v1.ini").find("João"), std::string::npos);
    // No half-written file is left beside it for the flush to keep.
    EXPECT_EQ(dataFiles(dir_), 1);

    // A session that changed nothing writes nothing, and asks for nothing.
    auto again = store.open("tiv_velmora_v1.ini");
    EXPECT_TRUE(again->close());
    EXPECT_EQ(storage_.flushes, 1);
}

TEST_F(KeptWrites, WithoutStorageEverySaveFailsAndTheOldFileStaysWhole) {
    // Each kind of save the game makes: a first file, a changed file, a seeded file (which
    // need not wait for the disk) and an empty one.
    struct Case {
        const char* what;
        bool fileBefore;
        bool seeded;
        const char* value;
    };
    const Case cases[] = {
        {"a first file", false, false, "Ana"},
        {"a changed file", true, false, "Bia"},
        {"a seeded file", false, true, "Caio"},
        {"a file emptied", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const fs::path file = dir_ / "tiv_velmora_v1.ini";
        if (c.fileBefore) {
            std::ofstream(file) << "[Nomes]\nnome1 = Zé\n";
        }
        const std::string before = c.fileBefore ? readAll(file) : "";
        storage_.on = false;
        storage_.flushes = 0;

        IniFileStore store(dir_, keptWrites(storage_));
        auto session = store.open("tiv_velmora_v1.ini");
        if (c.seeded) session->canBeMadeAgain();
        session->write("Nomes", "nome1", c.value);
        EXPECT_FALSE(session->close());
        EXPECT_EQ(storage_.flushes, 0);
        EXPECT_EQ(fs::exists(file), c.fileBefore);
        if (c.fileBefore) {
            EXPECT_EQ(readAll(file), before);
        }
        EXPECT_EQ(dataFiles(dir_), c.fileBefore ? 1 : 0) << "no temporary file is left behind";
    }
}

TEST_F(KeptWrites, ScoreTableSaysWhatWasKeptAndWhatCouldNotBe) {
    ScoreFile table(dir_, keptWrites(storage_));
    for (int i = 0; i < ScoreFile::kSlots; ++i) {
        ASSERT_EQ(table.add("P" + std::to_string(i), 500 + 100 * i), ScoreAddResult::Entered);
    }
    EXPECT_EQ(storage_.flushes, ScoreFile::kSlots);
    const std::string saved = readAll(dir_ / ScoreFile::kFileName);

    storage_.on = false;
    // A score the table takes cannot be kept; one it does not take is still told so.
    EXPECT_EQ(table.add("Ana", 5000), ScoreAddResult::WriteFailed);
    EXPECT_EQ(table.add("Bia", 100), ScoreAddResult::NotEntered);
    EXPECT_EQ(table.slot(1).name, "P9");
    EXPECT_EQ(table.slot(1).score, 1400);
    EXPECT_EQ(readAll(dir_ / ScoreFile::kFileName), saved);
    EXPECT_EQ(storage_.flushes, ScoreFile::kSlots);

    // Storage back (the quota freed): the same save goes through.
    storage_.on = true;
    EXPECT_EQ(table.add("Ana", 5000), ScoreAddResult::Entered);
    EXPECT_EQ(table.slot(1).name, "Ana");
    EXPECT_EQ(storage_.flushes, ScoreFile::kSlots + 1);
}

TEST(KeptWritesGame, WithoutStorageTheGamePlaysAndTheSaveSaysItWasNotKept) {
    FakeStorage storage;
    storage.on = false;
    HeadlessOptions options;
    options.writeSeam = keptWrites(storage);
    Harness game(options);
    ASSERT_TRUE(game.until("menu", 200)) << "the first start plays without its seeded file";
    EXPECT_FALSE(fs::exists(game.dataDir() / "tiv_velmora_v1.ini"));

    game.state().gJogadores = 1;
    game.state().gPontos1 = 900;
    game.state().gNome1 = "Ana";
    game.stage().gotoScreen("game_over");
    game.frames(1);
    game.takeNew();
    game.click("BtnSalvar");
    const auto lines = game.takeNew();
    EXPECT_EQ(
        Harness::count(lines, "\"text\":\"Não foi possível salvar a pontuação. Tente novamente.\""),
        1);
    EXPECT_EQ(Harness::count(lines, "Pontuação salva!"), 0);
    EXPECT_EQ(game.services().scores.slot(1).score, 0);
    EXPECT_NE(game.find("BtnSalvar"), nullptr) << "the save may be tried again";
    EXPECT_EQ(storage.flushes, 0);
}

}  // namespace
