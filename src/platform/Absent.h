#pragma once

#include <string>

#include "platform/Services.h"

namespace velmora {

// Services that a platform lacks: calls do nothing, queries answer no.
class AbsentPlayGames : public PlayGames {
  public:
    bool available() override { return false; }
    bool signedIn() override { return false; }
    void startSignIn() override {}
    void signOut() override {}
};

// The desktop platform of headless play as scripts have always replayed it: the menu offers
// a sign-in whose calls do nothing (--games-service none plays as the window, without one).
class SilentPlayGames : public AbsentPlayGames {
  public:
    bool available() override { return true; }
};

class AbsentAdverts : public Adverts {
  public:
    void start(const std::string&) override {}
    void loadInterstitial() override {}
    void showInterstitial() override {}
};

class AbsentAnalytics : public Analytics {
  public:
    void start(const std::string&, bool) override {}
    void screenView(const std::string&) override {}
};

// Keeps no game: nothing is ever kept, so nothing is asked at the next start.
class AbsentKeeper : public GameKeeper {
  public:
    std::optional<std::string> takeKept() override { return std::nullopt; }
    void keep(std::string) override {}
    void drop() override {}
    void dropDamaged(const std::string&) override {}
    void finish() override {}
    bool failedSinceAsked() override { return false; }
};

}  // namespace velmora
