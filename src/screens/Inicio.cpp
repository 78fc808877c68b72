#include <memory>
#include <string>

#include "core/GameObject.h"
#include "core/ScreenNames.h"
#include "screens/Screens.h"
#include "wordbank/SettingsFile.h"

namespace velmora {

namespace {

// What the start-up reads from the settings file, away from the frame.
struct Started {
    std::string nome1, nome2;
};

// The first screen's controller: the start-up, once per program run.
class Cria : public GameObject {
  public:
    explicit Cria(Context& c) : GameObject(c, "Cria") {}

    void onEntry() override {
        // The settings file is seeded and read where the window does slow work, off the
        // frame: a file of megabytes must not keep the window's first frame from the screen.
        // The names reach the game state on the frame, once read.
        auto started = std::make_shared<Started>();
        SettingsStore& settings = services().settings;
        services().dialogs.wait(
            [&settings, started] {
                seedIfNeeded(settings);
                GameState read;
                loadNames(settings, read);
                started->nome1 = std::move(read.gNome1);
                started->nome2 = std::move(read.gNome2);
            },
            [this, started] { startUp(*started); });
    }

  private:
    void startUp(Started& started) {
        Services& s = services();
        if (!s.device.isIOS()) {
            s.analytics.start(VELMORA_ANALYTICS_ID, false);
            s.analytics.screenView("Inicial");
            s.adverts.start(VELMORA_AD_APP_ID);
        }
        g().gNome1 = std::move(started.nome1);
        g().gNome2 = std::move(started.nome2);
        stage().gotoScreen(screen::menu);
    }
};

}  // namespace

void buildInicio(Context& ctx) {
    spawn<Cria>(ctx);
}

}  // namespace velmora
