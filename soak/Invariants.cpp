/*
 * Tests a running game against fixed rules and gives back the text of the first one broken, or
 * nothing. Counter ranges come first, then the screen and its controller, the timers, the round's
 * lists, the names and the ten score slots. Later steps lean on earlier ones: the round's lists
 * are compared only once the screen is known, and the letters on the board only once the list
 * sizes and word lengths agree. Those letters are verified by rebuilding the draw list from the
 * answers and comparing the two regardless of order.
 */
#include "Invariants.h"

#include <algorithm>
#include <map>
#include <vector>

#include "board/Quadro.h"
#include "board/RoundWords.h"
#include "core/Rounds.h"
#include "core/ScreenNames.h"
#include "core/Text.h"

namespace velmora::soak {

namespace {

// No pending timer of the game waits longer than this; a count beyond it is a count gone
// wrong.
constexpr int kLongestTimer = 1000;

// The table is built once and returned by reference, so an iterator from one call can be compared
// with end() from another. A new screen needs an entry here, or it is reported as unknown.
const std::map<std::string, std::string>& controllers() {
    static const std::map<std::string, std::string> table = {
        {screen::inicio, "Cria"},
        {screen::menu, "Menu"},
        {screen::jogadores, "Jogadores"},
        {screen::jogo, "Controll"},
        {screen::responder, "Responder"},
        {screen::gameOver, "GameOver"},
        {screen::placarLocal, "PlacarLocal"},
    };
    return table;
}

bool roundScreen(const std::string& name) {
    return name == screen::jogo || name == screen::responder;
}

// The draw entries that the revealed cells of the round stand for: one per "*" of the
// answers, or, once a lost board is revealed, one per cell of every word.
std::vector<std::string> entriesOfCells(GameState& g, bool everyCell) {
    // Entries go into a state of their own, so rebuilding them leaves the game's draw list alone.
    GameState scratch;
    for (int row = 1; row <= rowsOfRound(g); ++row) {
        const std::string* answer = answerOfRow(g, row);
        const std::string* word = wordOfRow(g, row);
        if (!answer || !word) continue;
        const auto cells = text::characters(*answer);
        // The letter comes from the word, since a found cell of the answer already reads "*" and
        // the answer is folded: a found "Ç" is drawn as "Ç", not "C".
        const auto own = text::characters(text::upper(*word));
        for (std::size_t i = 0; i < cells.size() && i < own.size(); ++i) {
            if (everyCell || cells[i] == "*") {
                // Columns count from 1, so the cell at index 0 is drawn in column 1.
                mostrarLetra(scratch, row, static_cast<int>(i) + 1, own[i]);
            }
        }
    }
    return scratch.gListaLetrasDraw;
}

// Takes a copy, so the caller's list keeps its order. Repeated entries stay, which makes a letter
// drawn twice differ from one drawn once.
std::string sorted(std::vector<std::string> list, std::size_t& count) {
    std::sort(list.begin(), list.end());
    count = list.size();
    std::string joined;
    for (const auto& s : list) joined += s + " ";
    return joined;
}

std::optional<std::string> roundInvariant(GameState& g) {
    // With 3 words gLista holds 5 texts: word 1, the category's name and number, then words 2 and
    // 3. gListaResposta holds 3.
    const int words = wordsInRound(g.gRodada);
    if (g.gLista.size() != static_cast<std::size_t>(words + 2)) {
        return "gLista holds " + std::to_string(g.gLista.size()) + " texts in round " +
               std::to_string(g.gRodada);
    }
    if (g.gListaResposta.size() != static_cast<std::size_t>(words)) {
        return "gListaResposta holds " + std::to_string(g.gListaResposta.size()) + " answers";
    }
    std::size_t letters = 0, stars = 0;
    for (int row = 1; row <= words; ++row) {
        const std::string* word = wordOfRow(g, row);
        const std::string* answer = answerOfRow(g, row);
        if (!word || !answer) return "row " + std::to_string(row) + " has no word";
        // A reveal swaps one character for "*", so the length in characters must survive it.
        if (text::length(*answer) != text::length(*word)) {
            return "the answer of row " + std::to_string(row) + " lost its length";
        }
        letters += text::length(*word);
        for (const auto& ch : text::characters(*answer)) stars += ch == "*";
    }
    // A negative total becomes a huge unsigned number and fails here too.
    if (static_cast<std::size_t>(g.gTotalLetras) != letters) {
        return "gTotalLetras " + std::to_string(g.gTotalLetras) + " for " +
               std::to_string(letters) + " letters";
    }
    if (g.gContaTotalLetrasAcertadas < 0 || g.gContaTotalLetrasAcertadas > g.gTotalLetras) {
        return "gContaTotalLetrasAcertadas " + std::to_string(g.gContaTotalLetrasAcertadas) +
               " of " + std::to_string(g.gTotalLetras);
    }
    if (g.gContaLetra < 0 || stars > letters) return "more letters found than the round holds";

    // A one-player game lost on the board shows every cell once its turn has ended, until
    // game over; before that only the cells found.
    std::size_t want = 0, got = 0;
    const std::string shown = sorted(g.gListaLetrasDraw, got);
    if (sorted(entriesOfCells(g, false), want) == shown) return std::nullopt;
    const bool lost = g.gJogadores == 1 && g.lives < 0;
    std::size_t all = 0;
    if (lost && sorted(entriesOfCells(g, true), all) == shown) return std::nullopt;
    return "the \"*\" cells (" + std::to_string(want) + ") differ from the letters shown (" +
           std::to_string(got) + ")";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> brokenInvariant(GameState& g, const Stage& stage, ScoreTable& scores) {
    if (g.gPontos1 < 0 || g.gPontos2 < 0) {
        return "points below 0: " + std::to_string(g.gPontos1) + " / " + std::to_string(g.gPontos2);
    }
    if (g.lives < -1 || g.lives > 3) return "lives " + std::to_string(g.lives);
    if (g.gRodaDenovo < 0 || g.gRodaDenovo > 2) {
        return "gRodaDenovo " + std::to_string(g.gRodaDenovo);
    }
    if (g.gJogadores != 1 && g.gJogadores != 2) {
        return "gJogadores " + std::to_string(g.gJogadores);
    }
    // Comes before the general check, so player 2 active in a one-player game gets the more
    // telling message.
    if (g.gJogadores == 1 && g.gJogadorAtivo != 1) {
        return "gJogadorAtivo " + std::to_string(g.gJogadorAtivo) + " in a one-player game";
    }
    if (g.gJogadorAtivo != 1 && g.gJogadorAtivo != 2) {
        return "gJogadorAtivo " + std::to_string(g.gJogadorAtivo);
    }
    if (g.gRodada < 0 || (g.gJogadores == 2 && g.gRodada > 5)) {
        return "gRodada " + std::to_string(g.gRodada) + " with " + std::to_string(g.gJogadores) +
               " players";
    }

    const std::string& shown = stage.screen();
    const auto controller = controllers().find(shown);
    if (controller == controllers().end()) return "an unknown screen \"" + shown + "\"";
    if (shown != screen::inicio && stage.find(controller->second) == nullptr) {
        return "screen " + shown + " without its controller " + controller->second;
    }
    for (const PendingTimer& t : stage.timers()) {
        // Must precede the range check, whose message reads the owner's name.
        if (t.owner == nullptr || !stage.alive(*t.owner)) {
            return "timer " + t.name + " of an object that is gone";
        }
        if (t.framesLeft < 1 || t.framesLeft > kLongestTimer) {
            return "timer " + t.name + " of " + t.owner->name() + " at " +
                   std::to_string(t.framesLeft) + " frames";
        }
    }

    // While gSortea is set, the lists need not match gRodada.
    if (roundScreen(shown) && !g.gSortea) {
        if (auto broken = roundInvariant(g)) return broken;
    }
    if (shown == screen::responder && (g.gValorLetra < 100 || g.gValorLetra > 1000)) {
        return "the board opened with gValorLetra " + std::to_string(g.gValorLetra);
    }
    if (shown != screen::menu && shown != screen::inicio && shown != screen::placarLocal &&
        shown != screen::jogadores) {
        for (const std::string* nome : {&g.gNome1, &g.gNome2}) {
            // The limit is in characters: 15 accented letters pass although they take 30 bytes.
            if (text::length(*nome) > 15 || text::sanitize(*nome) != *nome) {
                return "a name in play that was not cleaned: " + std::to_string(nome->size()) +
                       " bytes";
            }
        }
    }

    // The -1 means no score seen yet. Scores 500, 300, 300 and then zeros pass, as ties are
    // allowed; 300, 500 fails at slot 2, and 500, 0, 300 at slot 3.
    long long above = -1;
    bool emptySeen = false;
    for (int i = 1; i <= 10; ++i) {
        const ScoreSlot slot = scores.slot(i);
        if (slot.score < 0) return "slot " + std::to_string(i) + " below 0";
        if (slot.score == 0) {
            emptySeen = true;
            continue;
        }
        if (emptySeen) return "slot " + std::to_string(i) + " after an empty slot";
        if (above >= 0 && slot.score > above) {
            return "slot " + std::to_string(i) + " above the slot before it";
        }
        above = slot.score;
    }
    return std::nullopt;
}

}  // namespace velmora::soak
