#include <functional>
#include <memory>

#include "core/GameObject.h"
#include "core/Palette.h"
#include "core/ScreenNames.h"
#include "core/ShadowText.h"
#include "screens/Nomes.h"
#include "screens/Screens.h"
#include "wordbank/SettingsFile.h"

namespace velmora {

namespace {

constexpr const char* kJogador1 = "Jogador 1";
constexpr const char* kJogador2 = "Jogador 2";

// The names stay in the game state for this run whatever the disk said; the player is told
// that the next start will not offer them.
constexpr const char* kNomeNaoSalvo =
    "Não foi possível salvar o nome. Ele vale só para esta partida.";
constexpr const char* kNomesNaoSalvos =
    "Não foi possível salvar os nomes. Eles valem só para esta partida.";

// Saves the names with the window drawing on, then goes to the wheel, through a message
// when the disk refused them.
void saveAndPlay(Context& ctx, std::function<bool()> save, const char* failure) {
    auto saved = std::make_shared<bool>(false);
    ctx.services.dialogs.wait([save = std::move(save), saved] { *saved = save(); },
                              [&ctx, saved, failure] {
                                  const auto play = [&ctx] { ctx.stage.gotoScreen(screen::jogo); };
                                  if (*saved) {
                                      play();
                                  } else {
                                      ctx.services.dialogs.message(failure, play);
                                  }
                              });
}

class Jogadores : public GameObject {
  public:
    explicit Jogadores(Context& c) : GameObject(c, "Jogadores") {}

    void onEntry() override {
        services().device.keepAwake();
        requestInterstitial("interstitial", 90);
    }

    void onTimer(const std::string& timer) override { interstitialDue(timer, "interstitial"); }

    // The question the two buttons answer, so a new player knows what is asked.
    void onDraw(Canvas& canvas) override {
        static const std::string kQuestion = "Quantos vão jogar?";
        const Size size = canvas.textSize("font_titulo", kQuestion);
        drawShadowed(canvas, "font_titulo", palette::gold, 640 - size.w / 2.0, 150, kQuestion, 4,
                     4);
    }
};

class Btn1Jogador : public GameObject {
  public:
    Btn1Jogador(Context& c, double px, double py) : GameObject(c, "Btn1Jogador", px, py) {
        setSprite("spr_btn_1jogador");
    }

    void onRelease() override {
        GameState& s = g();
        s.gJogadores = 1;
        services().dialogs.prompt("Qual o seu nome ?", s.gNome1, [this](const std::string& a) {
            GameState& st = g();
            const std::string nome = nomeDigitado(a, "");
            if (nome.empty()) {
                // The stored name stays for the next run; only this run plays as the fallback.
                st.gNome1 = kJogador1;
                stage().gotoScreen(screen::jogo);
                return;
            }
            st.gNome1 = nome;
            saveAndPlay(
                ctx, [this] { return writeName1(services().settings, g().gNome1); }, kNomeNaoSalvo);
        });
    }
};

class Btn2Jogadores : public GameObject {
  public:
    Btn2Jogadores(Context& c, double px, double py) : GameObject(c, "Btn2Jogadores", px, py) {
        setSprite("spr_btn_2jogadores");
    }

    void onRelease() override {
        GameState& s = g();
        s.gJogadores = 2;
        // The second prompt comes only once the first is answered.
        services().dialogs.prompt(
            "Qual o nome do jogador 1 ?", s.gNome1, [this](const std::string& a) {
                GameState& st = g();
                st.gNome1 = nomeDigitado(a, kJogador1);
                services().dialogs.prompt(
                    "Qual o nome do jogador 2 ?", st.gNome2, [this](const std::string& b) {
                        GameState& st2 = g();
                        st2.gNome2 = nomeDigitado(b, kJogador2);
                        saveAndPlay(
                            ctx,
                            [this] {
                                return writeNames(services().settings, g().gNome1, g().gNome2);
                            },
                            kNomesNaoSalvos);
                    });
            });
    }
};

}  // namespace

void buildJogadores(Context& ctx) {
    spawn<Jogadores>(ctx);
    spawn<Btn1Jogador>(ctx, 230.0, 300.0);
    spawn<Btn2Jogadores>(ctx, 670.0, 300.0);
}

}  // namespace velmora
