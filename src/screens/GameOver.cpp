#include <string>
#include <vector>

#include "core/GameObject.h"
#include "core/Palette.h"
#include "core/ScreenNames.h"
#include "core/ShadowText.h"
#include "screens/BtnMenu.h"
#include "screens/Nomes.h"
#include "screens/Screens.h"

namespace velmora {

namespace {

constexpr Color kGold = palette::gold;
constexpr Color kWhite = palette::white;
constexpr Color kLightGreen{130, 230, 130, 255};

// Equal points go to player 2: the headline and the save both follow this one rule.
bool venceJogador1(const GameState& s) {
    return s.gPontos1 > s.gPontos2;
}

struct Par {
    std::string nome;
    long long pontuacao = 0;
};

Par parParaSalvar(const GameState& s) {
    if (s.gJogadores == 1) return {s.gNome1, s.gPontos1};
    if (venceJogador1(s)) return {s.gNome1, s.gPontos1};
    return {s.gNome2, s.gPontos2};
}

struct Linha {
    const char* font;
    Color color;
    double shadowX;
    double shadowY;
    double y;
    std::string text;
};

std::vector<Linha> resultado(const GameState& s) {
    if (s.gJogadores == 1) {
        std::vector<Linha> lines{{"font_responder_info", kGold, 3, 3, 290,
                                  "SUA PONTUAÇÃO FINAL: " + std::to_string(s.gPontos1)}};
        if (s.gRodada >= 200) {
            lines.push_back({"font_responder_info", kLightGreen, 0, 1, 345,
                             "Parabéns ! Você fez o máximo de pontos "});
        }
        return lines;
    }
    const std::string& vencedor = venceJogador1(s) ? s.gNome1 : s.gNome2;
    return {
        {"font_responder_info", kGold, 3, 3, 250, "Parabéns " + vencedor + " você venceu !"},
        {"font_game_over", kWhite, 3, 2, 310,
         s.gNome1 + ". Pontuação final: " + std::to_string(s.gPontos1)},
        {"font_game_over", kWhite, 3, 2, 365,
         s.gNome2 + ". Pontuação final: " + std::to_string(s.gPontos2)},
    };
}

class GameOver : public GameObject {
  public:
    static constexpr double kLeft = 60;

    explicit GameOver(Context& c) : GameObject(c, "GameOver") {}

    void onEntry() override {
        Services& s = services();
        if (s.playGames.available() && s.device.networkConnected() && !s.playGames.signedIn())
            s.playGames.startSignIn();
        s.device.keepAwake();
        requestInterstitial("interstitial", 75);
        // The game is over: nothing is left to go on with at the next start.
        s.keeper.drop();
    }

    void onTimer(const std::string& timer) override { interstitialDue(timer, "interstitial"); }

    void onDraw(Canvas& canvas) override {
        for (const Linha& line : resultado(g())) {
            drawShadowed(canvas, line.font, line.color, kLeft, line.y, line.text, line.shadowX,
                         line.shadowY);
        }
    }
};

class BtnSalvar : public GameObject {
  public:
    static constexpr double kRestX = 600;

    BtnSalvar(Context& c, double px, double py) : GameObject(c, "BtnSalvar", px, py) {
        setSprite("spr_btn_salvar");
        alpha = 0;
        pick();
    }

    void onStep() override {
        if (ctx.stage.screen() != screen::gameOver) return;
        // The screen is first drawn as it is built, before any step: that frame is the
        // transparent one, so the ramp counts from the first step on.
        if (x > kRestX) x -= 22;
        fader_ = nextFade(fader_);
        alpha = fader_;
    }

    void onRelease() override {
        pick();
        // The window draws on while the disk takes the score; the message that follows
        // says what the disk answered.
        services().dialogs.wait([this] { result_ = services().scores.add(nome_, pontuacao_); },
                                [this] { tell(result_); });
    }

    void fields(Fields& out) const override {
        out.emplace_back("nome", nome_);
        out.emplace_back("pontuacao", pontuacao_);
        out.emplace_back("fader", fader_);
    }

  private:
    void tell(ScoreAddResult result) {
        Services& s = services();
        const auto saved = [this] { stage().remove(*this); };
        switch (result) {
            case ScoreAddResult::Entered:
                s.dialogs.message(
                    "Pontuação salva! Para ver as melhores pontuações visite a tela Placar "
                    "local.",
                    saved);
                break;
            case ScoreAddResult::NotEntered:
                s.dialogs.message("Sua pontuação não entrou no Placar local e não foi salva.",
                                  saved);
                break;
            case ScoreAddResult::WriteFailed:
                // Nothing was saved, so the button stays for another try.
                s.dialogs.message("Não foi possível salvar a pontuação. Tente novamente.");
                break;
        }
    }

    void pick() {
        Par par = parParaSalvar(g());
        // The names come from the players screen already safe; a name that did not (a settings
        // file edited by hand) must not bring anything else into the score file either.
        nome_ = keptNome(par.nome);
        pontuacao_ = par.pontuacao;
    }

    std::string nome_;
    long long pontuacao_ = 0;
    double fader_ = 0;
    ScoreAddResult result_ = ScoreAddResult::WriteFailed;
};

}  // namespace

void buildGameOver(Context& ctx) {
    spawn<GameOver>(ctx);
    // Both buttons start off to the right so that they slide in to their places. The save
    // button starts clear of the waiting menu button, whose edge already shows: a tap there
    // must leave, not save on the way out.
    spawn<BtnSalvar>(ctx, BtnSalvar::kRestX + 22 * 15, 560.0);
    spawn<BtnMenu>(ctx, 1220.0, 560.0);
}

}  // namespace velmora
