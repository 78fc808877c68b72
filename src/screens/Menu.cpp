#include "core/GameObject.h"
#include "core/Palette.h"
#include "core/ScreenNames.h"
#include "core/ShadowText.h"
#include "screens/KeptGameOffer.h"
#include "screens/Screens.h"

namespace velmora {

namespace {

// The controller: every visit of the menu starts a new game.
class Menu : public GameObject {
  public:
    explicit Menu(Context& c) : GameObject(c, "Menu") {}

    void onEntry() override {
        services().device.keepAwake();
        // Sound is on again for every game, but the theme waits for the player's own press.
        g().resetGame();
        offerKeptGame(ctx);
    }
};

// The game's name over the buttons; it has no part in the menu's logic.
class Titulo : public GameObject {
  public:
    Titulo(Context& c, double px, double py) : GameObject(c, "Titulo", px, py) {}

    void onDraw(Canvas& canvas) override {
        static const std::string kTitle = "VELMORA";
        const Size size = canvas.textSize("font_titulo", kTitle);
        drawShadowed(canvas, "font_titulo", palette::gold, x - size.w / 2.0, y, kTitle, 4, 4);
    }
};

class BtnJogar : public GameObject {
  public:
    BtnJogar(Context& c, double px, double py) : GameObject(c, "BtnJogar", px, py) {
        setSprite("spr_btn_jogar");
    }
    void onRelease() override { stage().gotoScreen(screen::jogadores); }
};

class BtnPlacar : public GameObject {
  public:
    BtnPlacar(Context& c, double px, double py) : GameObject(c, "BtnPlacar", px, py) {
        setSprite("spr_btn_placar");
    }
    void onRelease() override { stage().gotoScreen(screen::placarLocal); }
};

class BtnSair : public GameObject {
  public:
    BtnSair(Context& c, double px, double py) : GameObject(c, "BtnSair", px, py) {
        setSprite("spr_btn_sair");
    }
    // The files are never held open between steps, so ending here loses nothing.
    void onRelease() override {
        services().dialogs.question("Quer mesmo sair?", [this](bool yes) {
            if (yes) services().device.quit();
        });
    }
};

class Som : public GameObject {
  public:
    // The menu always opens with the sound on, so the button opens showing it on.
    Som(Context& c, double px, double py) : GameObject(c, "Som", px, py) {
        setSprite("spr_som_ativo");
    }

    void onRelease() override {
        if (g().gSom) {
            services().audio.stopAll();
            g().gSom = false;
            setSprite("spr_som_des");
        } else {
            services().audio.play("snd_tema", 10, true);
            g().gSom = true;
            setSprite("spr_som_ativo");
        }
    }
};

// Play Games answers in the background: the look follows what was started, and the next
// press asks the service again rather than trusting the look.
class BtnGoogleServices : public GameObject {
  public:
    BtnGoogleServices(Context& c, double px, double py)
        : GameObject(c, "BtnGoogleServices", px, py) {
        setSprite("spr_google_services_entrar");
    }

    void onEntry() override {
        Services& s = services();
        if (!s.device.networkConnected()) {
            s.dialogs.message("Você não está conectado à internet!");
            return;
        }
        if (s.playGames.signedIn()) {
            setSprite("spr_google_services_sair");
        } else {
            setSprite("spr_google_services_entrar");
            s.playGames.startSignIn();
        }
    }

    void onRelease() override {
        PlayGames& play = services().playGames;
        if (play.signedIn()) {
            play.signOut();
            setSprite("spr_google_services_entrar");
        } else {
            play.startSignIn();
            setSprite("spr_google_services_sair");
        }
    }
};

}  // namespace

void buildMenu(Context& ctx) {
    spawn<Menu>(ctx);
    spawn<Titulo>(ctx, 640.0, 70.0);
    spawn<BtnJogar>(ctx, 480.0, 250.0);
    spawn<BtnPlacar>(ctx, 480.0, 370.0);
    spawn<BtnSair>(ctx, 480.0, 490.0);
    spawn<Som>(ctx, 1144.0, 590.0);
    // Where no games service stands behind it, a sign-in button would only pretend.
    if (ctx.services.playGames.available()) spawn<BtnGoogleServices>(ctx, 40.0, 596.0);
}

}  // namespace velmora
