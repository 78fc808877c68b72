// Text sizes are measured once and remembered: what is remembered must be the size of
// that text in that font, also once the table has been filled and started again.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "art/FontTable.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlCanvas.h"

namespace velmora {
namespace {

TEST(TextSize, RememberedSizesAreThoseOfTheTextInItsFont) {
    if (!TTF_WasInit()) {
        ASSERT_EQ(TTF_Init(), 0);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    Fonts fonts(VELMORA_FONT_DIR, gameFonts()), reference(VELMORA_FONT_DIR, gameFonts());
    SdlCanvas canvas(
        renderer, fonts, [](SDL_Renderer*, Fonts&, const std::string&, double) {},
        [](const std::string&) { return SDL_FRect{}; });
    auto measured = [&](const std::string& font, const std::string& text) {
        int w = 0, h = 0;
        TTF_SizeUTF8(reference.get(font, 1.0), text.c_str(), &w, &h);
        return Size{w, h};
    };
    const std::pair<const char*, const char*> cases[] = {
        {"font_titulo", "VELMORA"},
        {"font_placar", "VELMORA"},  // the same text in another font
        {"font_placar", "rodar denovo"},
        {"font_responder_info", "Dica: País  valendo: 1000  jogador 1: 0"},
    };
    // Three rounds, with enough other texts in between to fill the table more than once.
    for (int round = 0; round < 3; ++round) {
        for (const auto& [font, text] : cases) {
            const Size got = canvas.textSize(font, text), want = measured(font, text);
            EXPECT_EQ(got.w, want.w) << font << " " << text;
            EXPECT_EQ(got.h, want.h) << font << " " << text;
        }
        for (int i = 0; i < 700; ++i) canvas.textSize("font_placar", std::to_string(i * 100));
    }
    EXPECT_NE(canvas.textSize("font_titulo", "VELMORA").w,
              canvas.textSize("font_placar", "VELMORA").w);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace velmora
