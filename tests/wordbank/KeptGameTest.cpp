// The kept game's text: every field comes back as it went, and a file that is damaged,
// foreign or cut short is never taken for a game.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "wordbank/KeptGame.h"

using namespace velmora;

namespace {

// A two-player game in round 2, kept at the board's entry: player 2 spun 600, the A's are
// found (one of them an Â), the answer-all queue of an earlier attempt is still there, the
// wheel rests just past a full turn, the sound is off and player 2 is named with blanks.
GameState twoPlayersMidRound() {
    // Fields are set by hand so that they agree with one another, because the reader checks one
    // against the other. CAMARÕES, ISLÂNDIA and CROÁCIA have 8 + 8 + 7 = 23 letters, the value of
    // gTotalLetras. Changing a word here means changing the totals, the answers, the shown letters
    // and the damage cases that quote them.
    GameState s;
    s.gRodada = 2;
    s.gJogadores = 2;
    s.gJogadorAtivo = 2;
    s.gPontos1 = 1500;
    s.gPontos2 = 700;
    s.gValorLetra = 600;
    s.gContaLetra = 0;
    // Six found letters must match in two other places: the six asterisks across gListaResposta
    // and the six entries of gListaLetrasDraw.
    s.gContaTotalLetrasAcertadas = 6;
    s.gTotalLetras = 23;
    s.lives = 3;
    s.gRodaDenovo = 2;
    s.gAnguloRoda = 365'250'000;
    s.gSortea = false;
    s.gRespondeTudo = false;
    s.gLiberaToque = true;
    s.gMostraMsgResponder = false;
    s.gSom = false;
    s.gNome1 = "Zé";
    // A name of nothing but blanks has to come back with its three blanks, so the value must not
    // be trimmed on the way.
    s.gNome2 = "   ";
    // The first word is followed by its category and the category's number; the second and third
    // words come after those, at indexes 3 and 4.
    s.gLista = {"CAMARÕES", "País", "9", "ISLÂNDIA", "CROÁCIA"};
    // Answers hold the words without accents, with an asterisk where a letter has been found. They
    // keep the length of their word, so CAMARÕES with both A's found is C*M*ROES.
    s.gListaResposta = {"C*M*ROES", "ISL*NDI*", "CRO*CI*"};
    s.gListaRespostaPosicoes = {"1|0", "2|0"};
    // A shown letter is letter|x|y. Neighbouring letters stand 60 apart, so the A's at indexes 1
    // and 3 of CAMARÕES are at 410 and 530, and the three rows are at 180, 300 and 420.
    s.gListaLetrasDraw = {"A|410|180", "A|530|180", "Â|470|300",
                          "A|710|300", "A|470|420", "A|650|420"};
    s.gListaLetrasUsadas = {"a"};
    return s;
}

// A one-player game from round 10 on: one word, no save left, no life to spare.
GameState onePlayerLateRound() {
    // Fields not named here, such as gValorLetra and the queue, keep the defaults of GameState, so
    // the round trip covers those too.
    GameState s;
    s.gRodada = 12;
    s.gJogadores = 1;
    s.gJogadorAtivo = 1;
    s.gPontos1 = 987654321;
    s.gContaTotalLetrasAcertadas = 1;
    // Zero is the lowest count that still makes a game: the damage case with -1 is refused as
    // lost.
    s.lives = 0;
    s.gRodaDenovo = 0;
    s.gAnguloRoda = 0;
    s.gSortea = false;
    s.gNome1 = "Jogador 1";
    s.gNome2 = "";
    s.gLista = {"ESCOVA", "Casa", "1"};
    s.gTotalLetras = 6;
    s.gListaResposta = {"ESC*VA"};
    s.gListaLetrasDraw = {"O|700|300"};
    // The o is in ESCOVA and accounts for the one found letter; k and w are misses, which also
    // have to be remembered as used.
    s.gListaLetrasUsadas = {"o", "k", "w"};
    return s;
}

// A line is stored when its line break is met, so text after the last break is dropped. A whole
// kept text ends in a break, and its last element is then the sum line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}

// The kept text with its sum line taken off, changed, and summed again: only the fields
// can then be what refuses it.
std::string changed(const GameState& s, const std::function<void(std::vector<std::string>&)>& f) {
    // The pop_back below relies on the sum being the last line. The change f therefore sees just
    // the header and the fields, and the new sum is taken over the changed text.
    std::vector<std::string> lines = linesOf(keptGameText(s));
    lines.pop_back();
    f(lines);
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text + keptSumLine(text);
}

// The line of key, with value in place of its own.
std::function<void(std::vector<std::string>&)> set(const std::string& key,
                                                   const std::string& value) {
    // Key and value are captured by copy because the returned function can outlive the arguments
    // it was made from.
    return [key, value](std::vector<std::string>& lines) {
        for (auto& l : lines) {
            // The equals sign is part of the match, so gLista changes the count line and leaves
            // gLista1 or gListaResposta alone. A key that matches nothing leaves the game intact,
            // and the damage test then fails because the game is accepted.
            if (l.starts_with(key + "=")) l = key + "=" + value;
        }
    };
}

std::function<void(std::vector<std::string>&)> removeLine(const std::string& key) {
    return [key](std::vector<std::string>& lines) {
        // Removing gLista5 leaves the count line gLista=5 in place, so the list announces more
        // entries than follow.
        std::erase_if(lines, [&](const std::string& l) { return l.starts_with(key + "="); });
    };
}

TEST(KeptGameText, EveryFieldComesBackAsItWent) {
    for (const GameState& s : {twoPlayersMidRound(), onePlayerLateRound()}) {
        const std::string text = keptGameText(s);
        const KeptGameRead read = readKeptGame(text);
        // The assertion comes before the dereferences below; without a game they would have
        // nothing to read.
        ASSERT_TRUE(read.game) << read.problem << "\n" << text;
        EXPECT_TRUE(*read.game == s) << text;
        // Writing the game that was read must give the same text, byte for byte, so saving again
        // after a load changes nothing.
        EXPECT_EQ(keptGameText(*read.game), text);
    }
}

TEST(KeptGameText, ANameKeepsItsBlanksAndAccents) {
    const KeptGameRead read = readKeptGame(keptGameText(twoPlayersMidRound()));
    ASSERT_TRUE(read.game);
    EXPECT_EQ(read.game->gNome1, "Zé");
    EXPECT_EQ(read.game->gNome2, "   ");
}

struct Damage {
    // Label printed when a case fails, to tell the table's rows apart.
    const char* what;
    std::string text;
    const char* problem;  // a piece of what the reader says
};

std::vector<Damage> damages() {
    // Most cases start from this game. The one-player game serves where a rule needs a single
    // player or a single word, such as player 2 of one, or ESCOVA with all six letters found.
    const GameState two = twoPlayersMidRound();
    const GameState one = onePlayerLateRound();
    const std::string whole = keptGameText(two);
    std::string flipped = whole;
    // The 13 is the length of gPontos1=1500, so one digit changes and the rest stays put. The old
    // sum line is kept, and that is what must give the change away.
    flipped.replace(flipped.find("gPontos1=1500"), 13, "gPontos1=9500");
    std::string crlf;
    // The sum was taken over text with bare line feeds, so adding a carriage return before each of
    // them has to break it.
    for (const char c : whole) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Cases up to the changed line breaks carry a sum that no longer fits; the rest are summed
    // again and must fail on a field. Where two fields depend on each other, both are changed so
    // that the intended rule is the one that answers: the complete board has six asterisks and a
    // count of 6.
    return {
        {"an empty file", "", "sum"},
        {"bytes of no text", std::string("\x00\xff\xfe[Jogo", 8), "sum"},
        {"cut in half", whole.substr(0, whole.size() / 2), "sum"},
        {"cut before its last line break", whole.substr(0, whole.size() - 1), "sum"},
        {"a digit changed", flipped, "sum"},
        {"line breaks of another system", crlf, "sum"},
        {"another file's header", changed(two, [](auto& l) { l[0] = "[Settings]"; }),
         "not a kept game"},
        {"a later version", changed(two, set("versao", "2")), "versao"},
        {"three players", changed(two, set("gJogadores", "3")), "gJogadores"},
        {"player 2 of one", changed(one, set("gJogadorAtivo", "2")), "one-player"},
        {"a two-player game played out", changed(two, set("gRodada", "5")), "over"},
        {"a round below 0", changed(two, set("gRodada", "-1")), "gRodada"},
        {"points below 0", changed(two, set("gPontos1", "-5")), "gPontos1"},
        {"points past any number", changed(two, set("gPontos2", "99999999999999999999")),
         "gPontos2"},
        {"a number with a blank", changed(two, set("gPontos2", " 700")), "gPontos2"},
        {"a number not as the game writes it", changed(two, set("gPontos2", "0700")), "gPontos2"},
        {"a lost game", changed(one, set("lives", "-1")), "lives"},
        {"four lives", changed(one, set("lives", "4")), "lives"},
        {"three saves", changed(one, set("gRodaDenovo", "3")), "gRodaDenovo"},
        {"a value off the wheel", changed(two, set("gValorLetra", "150")), "gValorLetra"},
        {"a value above the wheel's", changed(two, set("gValorLetra", "1100")), "gValorLetra"},
        {"letters of a board visit", changed(two, set("gContaLetra", "1")), "gContaLetra"},
        {"a round still to draw", changed(two, set("gSortea", "1")), "drawn"},
        {"a flag of 2", changed(two, set("gSom", "2")), "gSom"},
        {"the wheel past where it rests", changed(two, set("gAnguloRoda", "400000000")),
         "gAnguloRoda"},
        {"a line missing", changed(two, removeLine("gLiberaToque")), "gLiberaToque"},
        {"two lines swapped", changed(two, [](auto& l) { std::swap(l[3], l[4]); }), "missing"},
        {"a line more", changed(two, [](auto& l) { l.push_back("extra=1"); }), "more lines"},
        {"a name with a control", changed(two, set("gNome1", "Z\x01\xc3\xa9")), "name"},
        {"a name too long", changed(two, set("gNome1", "Abcdefghijklmnop")), "name"},
        {"words too few for the round", changed(two, removeLine("gLista5")), "gLista"},
        {"a list past any round", changed(two, set("gLista", "1000000")), "gLista"},
        {"a category the bank lacks", changed(two, set("gLista2", "Planeta")), "category"},
        {"a category under another's number", changed(two, set("gLista3", "8")), "category"},
        {"a word with a digit", changed(two, set("gLista1", "CAMAR0ES")), "word"},
        {"a word of one letter", changed(one, set("gLista1", "E")), "word"},
        {"the letters miscounted", changed(two, set("gTotalLetras", "22")), "gTotalLetras"},
        {"an answer of another word", changed(two, set("gListaResposta1", "CXM*ROES")), "match"},
        {"an answer of another length", changed(two, set("gListaResposta3", "CRO*CI*S")),
         "gListaResposta"},
        {"found letters miscounted", changed(two, set("gContaTotalLetrasAcertadas", "5")),
         "gContaTotalLetrasAcertadas"},
        {"a board already complete",
         changed(one,
                 [](auto& l) {
                     set("gListaResposta1", "******")(l);
                     set("gContaTotalLetrasAcertadas", "6")(l);
                 }),
         "complete"},
        {"a shown letter missing",
         changed(two,
                 [](auto& l) {
                     set("gListaLetrasDraw", "5")(l);
                     // The count is lowered along with the entry, so the list is well formed in
                     // itself. What is wrong is five shown letters against six found.
                     removeLine("gListaLetrasDraw6")(l);
                 }),
         "gListaLetrasDraw"},
        {"a shown letter of two", changed(two, set("gListaLetrasDraw1", "AB|410|180")),
         "gListaLetrasDraw"},
        {"a shown letter in small case", changed(two, set("gListaLetrasDraw1", "a|410|180")),
         "gListaLetrasDraw"},
        {"a shown letter off the screen", changed(two, set("gListaLetrasDraw1", "A|-3|180")),
         "gListaLetrasDraw"},
        {"a shown letter without its y", changed(two, set("gListaLetrasDraw1", "A|410")),
         "gListaLetrasDraw"},
        {"a used key in capitals", changed(two, set("gListaLetrasUsadas1", "A")),
         "gListaLetrasUsadas"},
        {"a used key twice", changed(one, set("gListaLetrasUsadas2", "o")), "gListaLetrasUsadas"},
        {"a used key of two letters", changed(one, set("gListaLetrasUsadas3", "wk")),
         "gListaLetrasUsadas"},
        {"a queued cell found already", changed(two, set("gListaRespostaPosicoes1", "1|1")),
         "hidden"},
        {"a queued cell on a fourth row", changed(two, set("gListaRespostaPosicoes1", "4|0")),
         "gListaRespostaPosicoes"},
        {"a queued cell past its word", changed(two, set("gListaRespostaPosicoes2", "2|8")),
         "hidden"},
        {"a queued cell not a number", changed(two, set("gListaRespostaPosicoes2", "2|x")),
         "gListaRespostaPosicoes"},
    };
}

TEST(KeptGameText, DamagedForeignOrCutShortIsNeverAGame) {
    for (const Damage& d : damages()) {
        const KeptGameRead read = readKeptGame(d.text);
        EXPECT_FALSE(read.game) << d.what;
        // The stated reason is checked as well as the refusal; otherwise a case could pass by
        // tripping over some other rule.
        EXPECT_NE(read.problem.find(d.problem), std::string::npos)
            << d.what << ": said \"" << read.problem << "\"";
    }
}

TEST(KeptGameText, EveryCutOfTheFileIsRefused) {
    const std::string whole = keptGameText(twoPlayersMidRound());
    // The loop stops one short of the full size, since the uncut text is a valid game. It starts
    // at the empty text and passes through cuts that fall exactly between two lines, where what
    // remains is whole lines without a sum.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        EXPECT_FALSE(readKeptGame(whole.substr(0, n)).game) << "cut at " << n;
    }
}

}  // namespace
