#include "board/LetterCheck.h"

#include <algorithm>

#include "board/AnswerAll.h"
#include "board/Quadro.h"
#include "board/RoundEnd.h"
#include "board/RoundWords.h"
#include "board/Tecla.h"
#include "core/Sounds.h"
#include "core/Text.h"

namespace velmora {

namespace {

std::string lowerAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

bool alreadyUsed(const Context& ctx, const std::string& lower) {
    const auto& used = ctx.state.gListaLetrasUsadas;
    if (std::find(used.begin(), used.end(), lower) != used.end()) return true;
    const Tecla* key = findTecla(ctx.stage, lower);
    return key && key->used();
}

// Reveals the copies of letra still hidden in one row. Walking the answer rather than the
// word means a cell already answered in an earlier answer-all attempt is neither counted
// nor paid twice, so the round's total of found letters stays true.
int revealInRow(GameState& g, int row, const std::string& letra) {
    std::string* answer = answerOfRow(g, row);
    const std::string* word = wordOfRow(g, row);
    if (!answer || !word) return 0;
    const std::vector<std::string> cells = text::characters(*answer);
    const std::vector<std::string> own = text::characters(text::upper(*word));
    int found = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] != letra) continue;
        revealCell(*answer, i);
        mostrarLetra(g, row, static_cast<int>(i) + 1, i < own.size() ? own[i] : letra);
        ++found;
    }
    return found;
}

}  // namespace

void confereLetra(Context& ctx, const std::string& letra, const RoundEndTimer& roundEnd) {
    GameState& g = ctx.state;
    if (!g.gLiberaToque || text::length(letra) != 1) return;
    g.gLiberaToque = false;
    const std::string upper = text::upper(letra);

    if (g.gRespondeTudo) {
        answerAllCheck(ctx, upper, roundEnd);
        return;
    }

    const std::string lower = lowerAscii(upper);
    if (alreadyUsed(ctx, lower)) {
        g.gLiberaToque = true;
        return;
    }
    g.gListaLetrasUsadas.push_back(lower);
    if (Tecla* key = findTecla(ctx.stage, lower)) key->markUsed();

    int found = 0;
    for (int row = 1; row <= rowsOfRound(g); ++row) found += revealInRow(g, row, upper);
    g.gContaLetra += found;
    g.pontosAtivo() += static_cast<long long>(found) * g.gValorLetra;

    // Both sounds belong to the board itself: they play whatever the sound switch says.
    if (found > 0) {
        ctx.services.audio.play(sound::kCerto, 20, false);
        roundEnd.start(kRoundEndAfterHit);
        return;
    }
    if (g.gJogadores > 1) {
        g.passaAVez();
    } else {
        --g.lives;
    }
    ctx.services.audio.play(sound::kErro, 20, false);
    roundEnd.start(kRoundEndAfterMiss);
}

}  // namespace velmora
