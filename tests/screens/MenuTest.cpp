// The menu: a new game at every entry, the sound switch, the sign-in button and quitting.
#include <string>
#include <vector>

#include "support/Harness.h"

namespace velmora {
namespace {

using testing::Harness;

// The menu acts on the network and the sign-in state at its very first entry, so both have to be
// in the options before the Harness is built. The other fields keep their defaults.
HeadlessOptions online(bool network, bool signedIn) {
    HeadlessOptions o;
    o.network = network;
    o.signedIn = signedIn;
    return o;
}

// A missing object gives a text such as "<missing Som>" instead of a null dereference, so the
// comparison fails with a message that names the object.
std::string spriteOf(Harness& game, const std::string& name) {
    Object* o = game.find(name);
    return o ? o->sprite : std::string("<missing " + name + ">");
}

// From the menu through a one-player game to the result and back to the menu.
void playAGameAndComeBack(Harness& game) {
    // A failed ASSERT returns from this helper only, not from the test that called it. It also
    // needs the function to return void.
    game.click("BtnJogar");
    ASSERT_TRUE(game.until("jogadores", 5));
    // The answer has to be waiting before the press that asks for it. The caller later looks for
    // this name in gNome1.
    game.answer("Ana");
    game.click("Btn1Jogador");
    ASSERT_TRUE(game.until("jogo", 5));
    // Score, round and list are written straight into the state, away from their fresh values, so
    // that the caller can tell a reset from fields that were never touched. The round itself is
    // not played.
    game.state().gPontos1 = 700;
    game.state().gRodada = 3;
    game.state().gLista = {"CASA", "Casa", "1"};
    game.stage().gotoScreen("game_over");
    ASSERT_TRUE(game.until("game_over", 5));
    game.click("BtnMenu");
    ASSERT_TRUE(game.until("menu", 5));
}

TEST(Menu, SoundSwitchTurnsTheSoundOffThenStartsTheTheme) {
    Harness game;
    ASSERT_EQ(game.screen(), "menu");
    EXPECT_TRUE(game.state().gSom);
    EXPECT_EQ(spriteOf(game, "Som"), "spr_som_ativo");
    // Taking the entry's lines here also leaves the next takeNew with nothing but what the press
    // caused.
    EXPECT_EQ(Harness::count(game.takeNew(), "snd_tema"), 0) << "no theme on entry";

    game.click("Som");
    auto first = game.takeNew();
    EXPECT_FALSE(game.state().gSom);
    EXPECT_EQ(spriteOf(game, "Som"), "spr_som_des");
    // Switching off is one call that stops all sounds, and it must not start the theme on the way.
    EXPECT_EQ(Harness::count(first, "\"event\":\"sound_stop_all\""), 1);
    EXPECT_EQ(Harness::count(first, "snd_tema"), 0);

    game.click("Som");
    auto second = game.takeNew();
    EXPECT_TRUE(game.state().gSom);
    EXPECT_EQ(spriteOf(game, "Som"), "spr_som_ativo");
    // The match is on a piece of the logged line, so the order of the keys counts as well as their
    // values.
    EXPECT_EQ(
        Harness::count(second,
                       "\"event\":\"sound\",\"name\":\"snd_tema\",\"priority\":10,\"loop\":true"),
        1);
    EXPECT_EQ(Harness::count(second, "sound_stop_all"), 0);
}

TEST(Menu, ComingBackAfterAGameStartsAFreshOneWithTheSoundOn) {
    Harness game;
    // The sound goes off first: gSom being true at the end then shows that the menu's entry set
    // it, not that it kept its starting value.
    game.click("Som");
    ASSERT_FALSE(game.state().gSom);
    playAGameAndComeBack(game);

    const GameState& s = game.state();
    EXPECT_TRUE(s.gSom);
    EXPECT_EQ(spriteOf(game, "Som"), "spr_som_ativo");
    EXPECT_EQ(s.gPontos1, 0);
    EXPECT_EQ(s.gRodada, 0);
    EXPECT_TRUE(s.gLista.empty());
    EXPECT_TRUE(s.gSortea);
    EXPECT_EQ(s.gNome1, "Ana") << "the names outlast the reset";
    // Nothing was taken from the log before, and events() covers the run from the start, so this
    // also rules out a theme during the game.
    EXPECT_EQ(Harness::count(game.events(), "snd_tema"), 0)
        << "switching the sound on at the reset plays nothing";
}

TEST(Menu, EntryKeepsTheDisplayAwakeAndOffersSignInByTheNetwork) {
    struct Case {
        bool network;
        bool signedIn;
        const char* look;
        int signIns;
        int offlineMessages;
    };
    // Only the online, signed-out entry starts a sign-in. Offline, the look is the "entrar" one
    // even for a player who is signed in, and the message comes once either way.
    const Case cases[] = {
        {true, false, "spr_google_services_entrar", 1, 0},
        {true, true, "spr_google_services_sair", 0, 0},
        {false, false, "spr_google_services_entrar", 0, 1},
        {false, true, "spr_google_services_entrar", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "network " << c.network << " signed in " << c.signedIn);
        Harness game(online(c.network, c.signedIn));
        const auto lines = game.events();
        EXPECT_EQ(spriteOf(game, "BtnGoogleServices"), c.look);
        EXPECT_EQ(Harness::count(lines, "\"event\":\"signin_start\""), c.signIns);
        EXPECT_EQ(Harness::count(lines, "\"event\":\"signout\""), 0);
        EXPECT_EQ(Harness::count(lines, "\"text\":\"Você não está conectado à internet!\""),
                  c.offlineMessages);
        EXPECT_EQ(Harness::count(lines, "\"event\":\"keep_awake\""), 1);
        EXPECT_EQ(Harness::count(lines, "\"event\":\"ad_load\""), 0) << "no advert on the menu";
    }
}

TEST(Menu, OfflineEveryEntryWarnsYetThePressStillSignsInAndOut) {
    Harness game(online(false, false));
    game.click("BtnPlacar");
    ASSERT_TRUE(game.until("placar_local", 5));
    game.click("BtnMenu");
    ASSERT_TRUE(game.until("menu", 5));
    // One message is from the first entry and one from the return from the scoreboard. No lines
    // were taken in between, so both are counted here.
    EXPECT_EQ(Harness::count(game.takeNew(), "Você não está conectado à internet!"), 2);

    // The press does not ask for the network: the first one starts a sign-in and shows "sair", the
    // second signs out and shows "entrar" again.
    game.click("BtnGoogleServices");
    EXPECT_EQ(Harness::count(game.takeNew(), "\"event\":\"signin_start\""), 1);
    EXPECT_EQ(spriteOf(game, "BtnGoogleServices"), "spr_google_services_sair");

    game.click("BtnGoogleServices");
    EXPECT_EQ(Harness::count(game.takeNew(), "\"event\":\"signout\""), 1);
    EXPECT_EQ(spriteOf(game, "BtnGoogleServices"), "spr_google_services_entrar");
}

TEST(Menu, SignInAtEntryLeavesTheOfferUntilThePressSignsOut) {
    Harness game;  // online, signed out: the entry's sign-in succeeds at once here
    ASSERT_TRUE(game.services().playGames.signedIn());
    // The service is already signed in, yet the button keeps the look it had when the entry's
    // sign-in was started.
    EXPECT_EQ(spriteOf(game, "BtnGoogleServices"), "spr_google_services_entrar");
    game.takeNew();

    game.click("BtnGoogleServices");
    auto lines = game.takeNew();
    // The press goes by the service's state and not by the look: the button offers "entrar", but
    // the player is signed in, so it signs out. The sprite is the same before and after, which
    // leaves the logged lines as the proof.
    EXPECT_EQ(Harness::count(lines, "\"event\":\"signout\""), 1);
    EXPECT_EQ(Harness::count(lines, "\"event\":\"signin_start\""), 0);
    EXPECT_EQ(spriteOf(game, "BtnGoogleServices"), "spr_google_services_entrar");
}

// A games service whose sign-in is started and never completes, as on a phone with no
// account.
class SignInNeverCompletes : public PlayGames {
  public:
    // Staying false whatever was started makes every press take the sign-in path.
    bool signedIn() override { return false; }
    void startSignIn() override { ++started; }
    void signOut() override {}
    // Counts the calls from the menu's entry and from the presses together.
    int started = 0;
};

TEST(Menu, SignInThatNeverCompletesKeepsOfferingToSignOutAndTriesAgain) {
    // The look follows what was started.
    SignInNeverCompletes playGames;
    // The service is declared before the game and so outlives it, since the Harness gets only its
    // address. The empty braces stand for default options.
    Harness game({}, &playGames);
    EXPECT_EQ(spriteOf(game, "BtnGoogleServices"), "spr_google_services_entrar");
    EXPECT_EQ(playGames.started, 1) << "the entry's own sign-in";
    // The second press matters most: the button already shows "sair", but signedIn() is still
    // false, so it starts another sign-in instead of signing out. With the entry's own that makes
    // 1 + 2 = 3.
    for (int press = 0; press < 2; ++press) {
        game.click("BtnGoogleServices");
        EXPECT_EQ(spriteOf(game, "BtnGoogleServices"), "spr_google_services_sair");
    }
    EXPECT_EQ(playGames.started, 3);
}

// Where no games service stands behind the sign-in (a window, a page, or headless as one),
// the menu offers none and says nothing about the network, at any visit.
TEST(Menu, WithoutAGamesServiceNoSignInAndNoWordOfTheNetwork) {
    struct Case {
        const char* what;
        HeadlessPlatform platform;
        bool gamesService;
        bool network;
    };
    const Case cases[] = {
        {"--games-service none, offline", HeadlessPlatform::Android, false, false},
        {"--games-service none, online", HeadlessPlatform::Android, false, true},
        {"desktop, --games-service none, offline", HeadlessPlatform::Desktop, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessOptions o = online(c.network, false);
        o.platform = c.platform;
        o.gamesService = c.gamesService;
        Harness game(o);
        // Going to the scoreboard and back makes the menu enter twice, and events() below covers
        // both entries.
        game.click("BtnPlacar");
        ASSERT_TRUE(game.until("placar_local", 5));
        game.click("BtnMenu");
        ASSERT_TRUE(game.until("menu", 5));
        EXPECT_EQ(game.find("BtnGoogleServices"), nullptr);
        const auto lines = game.events();
        // One word of the offline message is enough to match, so a differently worded warning
        // about being connected would be caught too.
        EXPECT_EQ(Harness::count(lines, "conectado"), 0);
        EXPECT_EQ(Harness::count(lines, "\"event\":\"dialog\""), 0);
        EXPECT_EQ(Harness::count(lines, "\"event\":\"signin_start\""), 0);
    }
}

// Headless scripts of the desktop platform replay as they always have: the menu offers the
// sign-in, whose calls do nothing, and says when the network is missing.
TEST(Menu, TheDesktopPlatformKeepsTheSignInItReplaysWith) {
    // Unlike the desktop case above, gamesService keeps its default here, and that is what keeps
    // the button on the menu.
    HeadlessOptions o = online(false, false);
    o.platform = HeadlessPlatform::Desktop;
    Harness game(o);
    ASSERT_NE(game.find("BtnGoogleServices"), nullptr);
    game.click("BtnGoogleServices");
    // The look changes with the press although no signin_start is logged, so it does not wait for
    // the service to report anything.
    EXPECT_EQ(spriteOf(game, "BtnGoogleServices"), "spr_google_services_sair");
    const auto lines = game.events();
    EXPECT_EQ(Harness::count(lines, "Você não está conectado à internet!"), 1);
    EXPECT_EQ(Harness::count(lines, "\"event\":\"signin_start\""), 0);
}

TEST(Menu, QuitAnsweredNoChangesNothingAndYesEndsTheProgram) {
    Harness game;
    // Sound off is a state that a new entry of the menu would undo. Finding it still off after
    // "no" shows that the menu was not entered again.
    game.click("Som");
    game.takeNew();

    // The answer is queued before the click, because the question is asked and answered while the
    // press is handled.
    game.answer("no");
    game.click("BtnSair");
    auto lines = game.takeNew();
    EXPECT_EQ(Harness::count(lines, "\"text\":\"Quer mesmo sair?\",\"answer\":\"no\""), 1);
    EXPECT_EQ(Harness::count(lines, "\"event\":\"quit\""), 0);
    EXPECT_FALSE(game.services().device.quitRequested());
    EXPECT_EQ(game.screen(), "menu");
    EXPECT_FALSE(game.state().gSom);
    EXPECT_EQ(spriteOf(game, "Som"), "spr_som_des");

    game.answer("yes");
    game.click("BtnSair");
    EXPECT_EQ(Harness::count(game.takeNew(), "\"event\":\"quit\""), 1);
    EXPECT_TRUE(game.services().device.quitRequested());
}

TEST(Menu, PlayAndScoreboardButtonsOpenTheirScreens) {
    const std::pair<const char*, const char*> cases[] = {{"BtnJogar", "jogadores"},
                                                         {"BtnPlacar", "placar_local"}};
    // Each button gets a game of its own, since the press leaves the menu. The screen is compared
    // right after the click, with no frames run in between by the test.
    for (const auto& [button, screen] : cases) {
        Harness game;
        game.click(button);
        EXPECT_EQ(game.screen(), screen) << button;
    }
}

}  // namespace
}  // namespace velmora
