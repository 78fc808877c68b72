// The players screen: the advert, the prompts and their defaults, the names as kept in
// the game and in the settings file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Text.h"
#include "platform/files/IniFileStore.h"
#include "support/Harness.h"
#include "wordbank/SettingsFile.h"

namespace velmora {
namespace {

using testing::Harness;

// Opens the store anew, so the name comes from the disk and not from the running game. "<missing>"
// tells an absent key from one stored empty.
std::string storedName(const Harness& game, const char* key) {
    IniFileStore store(game.dataDir());
    return store.open(kSettingsFile)->read(kNamesSection, key, "<missing>");
}

// The whole file, read in binary so that line ends are not converted: comparing two results shows
// any change, not just one in the names.
std::string fileBytes(const Harness& game) {
    std::ifstream in(std::filesystem::path(game.dataDir()) / kSettingsFile, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A second harness with these options works on the first one's files, as a later run of the game
// would.
HeadlessOptions sameFolder(const Harness& game) {
    HeadlessOptions o;
    o.dataDir = game.dataDir().string();
    return o;
}

void openJogadores(Harness& game) {
    // A finished helper leaves the game in "jogo". Going back through the menu lets a test call
    // the helpers several times in one run.
    if (game.screen() != "menu") {
        game.stage().gotoScreen("menu");
        ASSERT_TRUE(game.until("menu", 3));
    }
    game.click("BtnJogar");
    ASSERT_TRUE(game.until("jogadores", 3));
}

void onePlayer(Harness& game, const std::string& answer) {
    openJogadores(game);
    // Queued before the click, since the prompt is shown and answered while the click is handled.
    game.answer(answer);
    game.click("Btn1Jogador");
    ASSERT_EQ(game.screen(), "jogo");
}

void twoPlayers(Harness& game, const std::string& first, const std::string& second) {
    openJogadores(game);
    // Answers are taken in the order given: the first goes to player 1's prompt, the second to
    // player 2's.
    game.answer(first);
    game.answer(second);
    game.click("Btn2Jogadores");
    ASSERT_EQ(game.screen(), "jogo");
}

long long frameOf(const std::string& line) {
    const auto at = line.find("\"frame\":");
    // 8 is the length of "frame": with its quotes and colon; stoll then reads the digits and stops
    // at the first other character. A line without a frame gives -1.
    return at == std::string::npos ? -1 : std::stoll(line.substr(at + 8));
}

TEST(Jogadores, EntryKeepsAwakeAndShowsTheAdvertNinetyFramesLater) {
    Harness game;
    game.takeNew();
    openJogadores(game);
    const long long entered = game.frame();
    auto lines = game.takeNew();
    const int screenAt = Harness::count(lines, "\"name\":\"jogadores\"");
    ASSERT_EQ(screenAt, 1);
    EXPECT_EQ(Harness::count(lines, "\"event\":\"keep_awake\""), 1);
    EXPECT_EQ(Harness::count(lines, "\"event\":\"ad_load\""), 1);
    // The counts above show that each step happened once; this list shows which came first.
    std::vector<std::string> order;
    for (const auto& line : lines) {
        for (const char* step : {"keep_awake", "ad_load"}) {
            if (line.find(std::string("\"event\":\"") + step + "\"") != std::string::npos) {
                order.push_back(step);
            }
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"keep_awake", "ad_load"}));

    // One frame short of the wait; the single frame below must then bring the advert.
    game.frames(89);
    EXPECT_EQ(Harness::count(game.takeNew(), "ad_show"), 0);
    game.frames(1);
    const auto shown = game.takeNew();
    ASSERT_EQ(Harness::count(shown, "\"event\":\"ad_show\""), 1);
    // Also requires the advert to be the last line logged in that frame.
    EXPECT_EQ(frameOf(shown.back()), entered + 90);
    EXPECT_EQ(game.screen(), "jogadores");
}

TEST(Jogadores, LeavingBeforeTheTimerDropsTheAdvert) {
    Harness game;
    openJogadores(game);
    const long long entered = game.frame();
    game.frames(10);
    game.answer("Ana");
    game.click("Btn1Jogador");
    // Together with the 10 frames above, this goes well past the 90 of the timer.
    game.frames(120);
    for (const auto& line : game.events()) {
        if (line.find("\"event\":\"ad_show\"") != std::string::npos) {
            // Another screen may show an advert of its own, so only the frame in which this
            // screen's timer would have run out is ruled out.
            EXPECT_NE(frameOf(line), entered + 90) << line;
        }
    }
}

TEST(Jogadores, TypedNamesAreCutToFifteenCharactersNeverInsideOne) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The limit counts characters, not bytes: "Conceição Apare" is 15 characters but 17 bytes. A
    // cut at 15 bytes would lose letters or split an accented one in two.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},  // 20 characters
        {"Maria Aparecida", "Maria Aparecida"},       // exactly 15
        {"Inês", "Inês"},                             // 4 characters, 5 bytes
        {"Conceição Aparecida", "Conceição Apare"},   // accents before the cut
        {"ÁÉÍÓÚÂÊÔÃÕÇàèìòùã", "ÁÉÍÓÚÂÊÔÃÕÇàèìò"},     // every character two bytes
        // What the fonts cannot draw goes before the cut, so it takes no place in the name.
        {"Zé \xF0\x9F\x98\x80\xF0\x9F\x98\x80 da Silva Santos", "Zé  da Silva Sa"},
        {"Ana\u200B", "Ana"},  // looks exactly like "Ana"
        {" Ana ", " Ana "},    // blanks around a name stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Harness game;
        onePlayer(game, c.typed);
        EXPECT_EQ(game.state().gJogadores, 1);
        EXPECT_EQ(game.state().gNome1, c.kept);
        EXPECT_LE(text::length(game.state().gNome1), 15u);
        EXPECT_EQ(storedName(game, "1"), c.kept);
        EXPECT_EQ(storedName(game, "2"), "Jogador 2") << "a one-player game leaves key 2";

        // A later run must start with the cut name, which shows that the stored and the played
        // name are the same.
        Harness nextRun(sameFolder(game));
        EXPECT_EQ(nextRun.state().gNome1, c.kept);
    }
}

TEST(Jogadores, WhatIsTypedCannotReachAnotherKeyOfTheSettingsFile) {
    Harness game;
    const std::string bankEntry =
        IniFileStore(game.dataDir()).open(kSettingsFile)->read(kBankSection, "1", "<missing>");
    onePlayer(game, "Ana\n[Settings]\n1=X\r");
    // The line breaks and the carriage return are dropped, leaving "Ana[Settings]1=X" with 16
    // characters; the cut to 15 then takes the X.
    EXPECT_EQ(game.state().gNome1, "Ana[Settings]1=");
    EXPECT_EQ(storedName(game, "1"), "Ana[Settings]1=");
    // The word bank keeps its own key "1" in the same file, under another section, so a name that
    // opened a section could have replaced that value.
    EXPECT_EQ(IniFileStore(game.dataDir()).open(kSettingsFile)->read(kBankSection, "1", ""),
              bankEntry);

    // Nothing but control characters is no answer at all.
    onePlayer(game, "\n\t");
    EXPECT_EQ(game.state().gNome1, "Jogador 1");
}

TEST(Jogadores, OnePlayerWithoutAnAnswerPlaysAsJogador1AndKeepsTheStoredName) {
    // Each shows as no name at all: nothing, blanks, or only what the game cannot draw.
    const char* const noAnswers[] = {"",
                                     "   ",
                                     "\u00A0\u2003\u202F",
                                     "\xF0\x9F\x98\x80",
                                     "\u200B\u2060\uFEFF",
                                     " \xE4\xB8\xAD "};
    for (const char* answer : noAnswers) {
        SCOPED_TRACE(answer);
        // Leaves a real name on disk, so that a fallback written by mistake would be noticed.
        Harness first;
        onePlayer(first, "Ana");
        ASSERT_EQ(storedName(first, "1"), "Ana");

        Harness game(sameFolder(first));
        // Taken after the second run has started, so anything written at start-up is not blamed on
        // the empty answer.
        const std::string before = fileBytes(game);
        onePlayer(game, answer);
        EXPECT_EQ(game.state().gNome1, "Jogador 1");
        EXPECT_EQ(fileBytes(game), before) << "no answer writes nothing";

        game.takeNew();
        onePlayer(game, "Bia");
        // The file still holds "Ana" at this point, but the prompt offers the name kept in memory
        // from the game just played.
        EXPECT_EQ(Harness::count(game.takeNew(),
                                 "\"text\":\"Qual o seu nome ?\",\"default\":\"Jogador 1\""),
                  1)
            << "this run offers the fallback it played with";

        // A real answer is written again, even after a game that wrote nothing.
        Harness later(sameFolder(first));
        EXPECT_EQ(later.state().gNome1, "Bia");
    }
}

TEST(Jogadores, NextRunProposesTheStoredNameAsTheDefault) {
    Harness first;
    onePlayer(first, "Ana");
    Harness game(sameFolder(first));
    game.takeNew();
    onePlayer(game, "Ana");
    EXPECT_EQ(Harness::count(game.takeNew(), "\"text\":\"Qual o seu nome ?\",\"default\":\"Ana\""),
              1);
}

TEST(Jogadores, TwoPlayersAlwaysWriteBothNames) {
    struct Case {
        const char* typed1;
        const char* typed2;
        const char* nome1;
        const char* nome2;
    };
    // Unlike a one-player game, an empty answer here replaces the stored name with the fallback.
    // "Bernardo Henriq" is the 15-character cut: 8, a blank, then 6.
    const Case cases[] = {
        {"", "", "Jogador 1", "Jogador 2"},
        {"Ana", "", "Ana", "Jogador 2"},
        {"", "Bia", "Jogador 1", "Bia"},
        {"Bernardo Henrique Silva", "   ", "Bernardo Henriq", "Jogador 2"},
        {"\xE7\x8E\x8B", "Ēva", "Jogador 1", "Ēva"},  // a CJK name the fonts cannot draw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.typed1 << "\" \"" << c.typed2 << '"');
        // Stores two names found in no case, so each prompt's default can be traced to the file
        // and each stored result to this run.
        Harness first;
        twoPlayers(first, "Caio", "Duda");
        ASSERT_EQ(storedName(first, "2"), "Duda");

        Harness game(sameFolder(first));
        game.takeNew();
        twoPlayers(game, c.typed1, c.typed2);
        const auto lines = game.takeNew();
        EXPECT_EQ(
            Harness::count(lines, "\"text\":\"Qual o nome do jogador 1 ?\",\"default\":\"Caio\""),
            1);
        EXPECT_EQ(
            Harness::count(lines, "\"text\":\"Qual o nome do jogador 2 ?\",\"default\":\"Duda\""),
            1);
        EXPECT_EQ(game.state().gJogadores, 2);
        EXPECT_EQ(game.state().gNome1, c.nome1);
        EXPECT_EQ(game.state().gNome2, c.nome2);
        EXPECT_EQ(storedName(game, "1"), c.nome1);
        EXPECT_EQ(storedName(game, "2"), c.nome2);
    }
}

TEST(Jogadores, EachButtonSavesTheSettingsFileAtMostOnce) {
    struct Case {
        int players;
        const char* typed1;
        const char* typed2;
        int saves;
    };
    const Case cases[] = {
        {1, "Ana", "", 1},
        {1, "", "", 0},  // the stored name stays as it was
        {2, "Ana", "Bia", 1},
        {2, "", "", 1},  // the fallback names are written too, both in one save
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.players << " \"" << c.typed1 << "\" \"" << c.typed2 << '"');
        int saves = 0;
        HeadlessOptions o;
        // Each save ends in a rename, so counting renames counts saves. The real rename is still
        // made, or the file would never change. The counter is captured by reference and is
        // declared before the harness that calls this.
        o.writeSeam.rename = [&saves](const char* from, const char* to) {
            ++saves;
            return ::rename(from, to);
        };
        Harness game(o);
        // Stored names unlike those of the case, so that every write changes the file.
        twoPlayers(game, "Caio", "Duda");
        openJogadores(game);
        // Forgets the saves made while setting up. The helper below passes through the menu again
        // and is counted, so the case with 0 also shows that moving between screens saves nothing.
        saves = 0;
        if (c.players == 1) {
            onePlayer(game, c.typed1);
        } else {
            twoPlayers(game, c.typed1, c.typed2);
        }
        EXPECT_EQ(saves, c.saves);
    }
}

TEST(Jogadores, PlayerNamesCarryBetweenOneAndTwoPlayerGames) {
    Harness game;
    twoPlayers(game, "Ana", "Bia");
    // Replaces player 1's name only; the prompts checked further down must offer Caio and the
    // untouched Bia.
    onePlayer(game, "Caio");
    EXPECT_EQ(game.state().gNome2, "Bia") << "a one-player game leaves player 2 alone";

    game.takeNew();
    // Accepting both defaults leaves Caio as player 1, which is the name the last prompt must
    // offer.
    twoPlayers(game, "Caio", "Bia");
    const auto lines = game.takeNew();
    EXPECT_EQ(Harness::count(lines, "\"text\":\"Qual o nome do jogador 1 ?\",\"default\":\"Caio\""),
              1);
    EXPECT_EQ(Harness::count(lines, "\"text\":\"Qual o nome do jogador 2 ?\",\"default\":\"Bia\""),
              1);

    game.takeNew();
    onePlayer(game, "Ana");
    EXPECT_EQ(Harness::count(game.takeNew(), "\"text\":\"Qual o seu nome ?\",\"default\":\"Caio\""),
              1)
        << "player 1 of a two-player game is the next single player's default";
}

}  // namespace
}  // namespace velmora
