#include "core/GameObject.h"
#include "core/ScreenNames.h"
#include "screens/Screens.h"
#include "wordbank/SettingsFile.h"

namespace velmora {

namespace {

// The first screen's controller: the start-up, once per program run.
class Cria : public GameObject {
  public:
    explicit Cria(Context& c) : GameObject(c, "Cria") {}

    void onEntry() override {
        Services& s = services();
        seedIfNeeded(s.settings);
        if (!s.device.isIOS()) {
            s.analytics.start(VELMORA_ANALYTICS_ID, false);
            s.analytics.screenView("Inicial");
            s.adverts.start(VELMORA_AD_APP_ID);
        }
        loadNames(s.settings, g());
        stage().gotoScreen(screen::menu);
    }
};

}  // namespace

void buildInicio(Context& ctx) {
    spawn<Cria>(ctx);
}

}  // namespace velmora
