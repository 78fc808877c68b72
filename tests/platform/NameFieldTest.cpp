// The window's name field holds at most what a name keeps, as it is typed or pasted, so
// what the player sees is what the game keeps and a huge paste costs nothing to draw.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/WindowStart.h"
#include "art/FontTable.h"
#include "art/SpriteArt.h"
#include "core/Text.h"
#include "platform/sdl/SdlTextEntry.h"
#include "platform/sdl/SdlWindow.h"
#include "screens/Nomes.h"
#include "support/RecordingCanvas.h"

namespace velmora {
namespace {

class NameField : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL's own renderer: a GL driver would be loaded and unloaded for nothing, and leave
        // allocations that cannot be named behind at exit.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = std::make_unique<SdlWindow>("t", VELMORA_FONT_DIR, gameFonts(), paintSprite,
                                              spriteMetrics);
        ASSERT_TRUE(window_->ok()) << SDL_GetError();
        entry_ = std::make_unique<SdlTextEntry>(
            *window_, [](const std::string& t) { return keptInField(t); });
    }
    void TearDown() override {
        entry_.reset();
        window_.reset();
        SDL_Quit();
    }
    void type(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
        EXPECT_TRUE(entry_->handle(e));
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        entry_->handle(e);
    }

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlTextEntry> entry_;
    const FieldBox box_{270, 300, 740, 60};
};

TEST_F(NameField, TypingAndPastingStopAtFifteenCharacters) {
    entry_->begin("", box_);
    std::string fifteen;
    for (int i = 0; i < 20; ++i) type("ã");
    for (int i = 0; i < 15; ++i) fifteen += "ã";
    EXPECT_EQ(entry_->text(), fifteen);
    // A blank the cut leaves at the end is one the player sees, so the name keeps it.
    entry_->end();
    entry_->begin("", box_);
    type("Maximiliano de ");
    type("Souza");
    EXPECT_EQ(entry_->text(), "Maximiliano de ");
    EXPECT_EQ(nomeDigitado(entry_->text(), ""), entry_->text());
}

TEST_F(NameField, TakesOnlyWhatTheFontsDrawAsThePageFieldDoes) {
    struct Case {
        std::vector<std::string> typed;  // one text input event each
        std::string held;
    };
    const std::vector<Case> cases = {
        {{"Z", "é", " ", "\xF0\x9F\x98\x80"}, "Zé "},            // an emoji
        {{"\xE7\x8E\x8B", "L", "i"}, "Li"},                      // Chinese
        {{"A", "\xE2\x80\x8B", "n", "\xC2\xAD", "a"}, "Ana"},    // zero-width, soft hyphen
        {{"Σ", "ο", "φ", "ί", "α"}, "Σοφία"},                    // Greek stays
        {{"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"}, ""},  // emoji joined
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        entry_->begin("", box_);
        for (const std::string& t : c.typed) type(t);
        EXPECT_EQ(entry_->text(), c.held);
        EXPECT_EQ(entry_->text(), keptInField(entry_->text())) << "the page's field rule";
        entry_->end();
    }
}

TEST_F(NameField, AProposedNameIsCutAndCleanedBeforeItIsShown) {
    entry_->begin(std::string(20000, 'W') + "\x1B[2J", box_);
    EXPECT_EQ(entry_->text(), std::string(15, 'W'));
    entry_->end();
    entry_->begin("Ana\nBeto", box_);
    EXPECT_EQ(text::length(entry_->text()), text::length(nomeDigitado("Ana\nBeto", "")));
    EXPECT_EQ(entry_->text().find('\n'), std::string::npos);
}

TEST_F(NameField, TheProposedNameIsReplacedByTypingAndKeptByAnArrow) {
    entry_->begin("Jogador 1", box_);
    type("B");
    EXPECT_EQ(entry_->text(), "B");
    entry_->end();
    entry_->begin("Jogador 1", box_);
    key(SDLK_RIGHT);
    type("!");
    EXPECT_EQ(entry_->text(), "Jogador 1!");
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);
    EXPECT_EQ(entry_->text(), "Jogador ");
}

TEST_F(NameField, TheCaretStandsAfterTheLastLetterInsideTheField) {
    entry_->begin("Ana", box_);
    key(SDLK_END);
    testing::RecordingCanvas canvas;
    entry_->draw(canvas, box_, true);
    const testing::DrawnText* name = canvas.text("Ana");
    ASSERT_NE(name, nullptr);
    EXPECT_GE(name->x, box_.x);
    EXPECT_EQ(canvas.rects.size(), 1u);
    const double nameEnd = name->x + canvas.textSize("", "Ana").w;
    EXPECT_GT(canvas.rects[0].x, nameEnd);
    EXPECT_LT(canvas.rects[0].x, box_.x + box_.w);
}

}  // namespace
}  // namespace velmora
