#pragma once

// A board visit with a known round: the state the wheel would leave behind, then the
// board screen entered through the runtime, as a spin with a value does.

#include <string>
#include <vector>

#include "board/Quadro.h"
#include "board/Responder.h"
#include "board/Tecla.h"
#include "core/Text.h"
#include "support/Harness.h"

namespace velmora::testing {

struct BoardRound {
    std::vector<std::string> words;  // one to three, as the bank stores them
    std::string categoria = "Fruta";
    int rodada = 0;
    int jogadores = 1;
    int valor = 300;
};

// The round the draw would have made, without the draw.
inline void setRound(GameState& g, const BoardRound& r) {
    g.gRodada = r.rodada;
    g.gJogadores = r.jogadores;
    g.resetRound();
    g.gLista.clear();
    g.gTotalLetras = 0;
    for (std::size_t i = 0; i < r.words.size(); ++i) {
        g.gLista.push_back(r.words[i]);
        if (i == 0) {
            g.gLista.push_back(r.categoria);
            g.gLista.push_back("2");
        }
        g.gListaResposta.push_back(retiraAcentos(r.words[i]));
        g.gTotalLetras += static_cast<int>(text::length(r.words[i]));
    }
    g.gValorLetra = r.valor;
    g.gLiberaToque = true;
    g.gRespondeTudo = false;
    g.gContaLetra = 0;
}

class BoardGame : public Harness {
  public:
    explicit BoardGame(HeadlessOptions options = {}) : Harness(std::move(options)) {}

    // Sets the round up and opens the board at the end of one frame.
    void open(const BoardRound& r) {
        setRound(state(), r);
        enter();
    }
    // Another visit of the same round, as after a spin with value valor.
    void enter(int valor = -1) {
        if (valor >= 0) state().gValorLetra = valor;
        state().gLiberaToque = true;
        state().gRespondeTudo = false;
        stage().gotoScreen("responder");
        frames(1);
        takeNew();
    }
    // Down and up over the key of a lower-case letter.
    void press(const std::string& letter) {
        Tecla* key = findTecla(stage(), letter);
        ASSERT_NE(key, nullptr) << "no key " << letter << " on " << screen();
        const double x = key->centreX(), y = key->centreY();
        down(x, y);
        up(x, y);
    }
    void pressAnswerButton() { click("BtnResponder"); }

    int timerLeft(const std::string& timer) {
        Responder* r = findResponder(stage());
        return r ? stage().timerLeft(*r, timer) : -1;
    }
    // Frames run until the screen changes, the frame of the change included.
    int framesUntilLeaving(int limit = 400) {
        const std::string here = screen();
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (screen() != here) return n;
        }
        return -1;
    }
    int count(const std::string& name) { return static_cast<int>(stage().all(name).size()); }
    TextList& draws() { return state().gListaLetrasDraw; }
};

}  // namespace velmora::testing
