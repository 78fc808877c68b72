// The sprite, sound and font tables are the one list of the game's assets: whatever a
// screen shows, draws, writes or plays must be in them, or it would paint nothing or play
// silence. A whole game of each kind is played and every name it uses is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/ObjectLookup.h"
#include "art/FontTable.h"
#include "core/Sounds.h"
#include "core/SpriteSizes.h"
#include "platform/sdl/Fonts.h"
#include "support/Harness.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

struct Used {
    std::set<std::string> sprites, fonts, sounds;
};

void look(testing::Harness& game, Used& used) {
    for (const Object* o : game.stage().objects()) {
        if (!o->sprite.empty()) used.sprites.insert(o->sprite);
    }
    testing::RecordingCanvas canvas;
    game.stage().draw(canvas);
    for (const auto& s : canvas.sprites) used.sprites.insert(s.name);
    for (const auto& t : canvas.texts) used.fonts.insert(t.font);
}

void play(testing::Harness& game, Used& used, int players) {
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            game.frames(1);
            if (i % 5 == 0) look(game, used);
        }
    };
    frames(3);
    game.click("BtnJogar");
    ASSERT_TRUE(game.until("jogadores"));
    frames(3);
    for (int i = 0; i < players; ++i) game.answer("Ana");
    game.click(players == 1 ? "Btn1Jogador" : "Btn2Jogadores");
    ASSERT_TRUE(game.until("jogo"));
    // Spins and letters until the game is over, every outcome shown on the way.
    for (int turn = 0; turn < 40 && game.screen() != "game_over"; ++turn) {
        if (game.screen() == "jogo") {
            game.swipe(1200, 1200 - 330 - 13 * turn);
            frames(400);
        } else if (game.screen() == "responder") {
            const std::string letter(1, static_cast<char>('a' + (turn * 7) % 26));
            if (const Object* key = findByName(game.stage(), "Tecla:" + letter)) {
                game.down(key->centreX(), key->centreY());
                game.up(key->centreX(), key->centreY());
            }
            frames(120);
        } else {
            frames(10);
        }
    }
    if (game.screen() != "game_over") {
        game.answer("yes");
        game.click("BtnParar");
        ASSERT_TRUE(game.until("game_over"));
    }
    frames(150);
    game.click("BtnSalvar");
    frames(3);
    game.click("BtnMenu");
    ASSERT_TRUE(game.until("menu"));
    game.click("BtnPlacar");
    ASSERT_TRUE(game.until("placar_local"));
    frames(3);
    for (const std::string& line : game.events()) {
        const std::string key = "\"event\":\"sound\",\"name\":\"";
        const auto at = line.find(key);
        if (at == std::string::npos) continue;
        const auto from = at + key.size();
        used.sounds.insert(line.substr(from, line.find('"', from) - from));
    }
}

template <class Names>
std::set<std::string> asSet(const Names& names) {
    return {names.begin(), names.end()};
}

TEST(AssetTables, EveryNameAGameUsesIsInItsTable) {
    Used used;
    for (int players : {1, 2}) {
        testing::Harness game;
        play(game, used, players);
    }
    const auto sprites = asSet(spriteNames());
    const auto sounds = asSet(sound::kAll);
    const auto fonts = asSet(fontNames());
    for (const auto& s : used.sprites) EXPECT_TRUE(sprites.count(s)) << "sprite " << s;
    for (const auto& s : used.sounds) EXPECT_TRUE(sounds.count(s)) << "sound " << s;
    for (const auto& f : used.fonts) EXPECT_TRUE(fonts.count(f)) << "font " << f;
    // The play reached what the tables are for: buttons, keys, the wheel, sounds, texts.
    EXPECT_TRUE(used.sprites.count("spr_roda"));
    EXPECT_TRUE(used.sprites.count("spr_tecla"));
    EXPECT_TRUE(used.sounds.count(sound::kCerto) || used.sounds.count(sound::kErro));
    EXPECT_TRUE(used.fonts.count("font_quadro") || used.fonts.count("font_tecla"));
}

}  // namespace
}  // namespace velmora
