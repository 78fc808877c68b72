/*
 * Checks a recorded frame: the calls made on a DrawList are kept, compared with those of another
 * list, and replayed on a canvas. Frame::draw() issues a fixed run of calls, and altering one
 * field of Frame must give a list that compares unequal. LogCanvas turns the calls it receives
 * into text lines, so a replay can be held against direct calls line by line. Each list is built
 * on a LogCanvas that answers its text measurements, and clear() has to open a frame when a list
 * is used again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/DrawList.h"

namespace velmora {
namespace {

// Writes down every call it gets, one line each.
class LogCanvas : public Canvas {
  public:
    void drawSprite(const std::string& s, double x, double y, double alpha, double angle) override {
        log("sprite", s, x, y, alpha, angle);
    }
    void setFont(const std::string& f) override { log("font", f); }
    // The casts make the channels print as numbers; a stream would write a byte-sized channel as a
    // character.
    void setColor(Color c) override { log("color", int(c.r), int(c.g), int(c.b), int(c.a)); }
    void drawText(double x, double y, const std::string& t) override { log("text", x, y, t); }
    void fillRect(double x, double y, double w, double h, Color c) override {
        log("rect", x, y, w, h, int(c.a));
    }
    void drawSpriteScaled(const std::string& s, double x, double y, double sx, double sy,
                          double alpha) override {
        log("scaled sprite", s, x, y, sx, sy, alpha);
    }
    void drawTextScaled(double x, double y, const std::string& t, double sx, double sy,
                        double alpha) override {
        log("scaled text", x, y, t, sx, sy, alpha);
    }
    Size textSize(const std::string& font, const std::string& text) override {
        ++measured;
        // Both lengths enter the width, so a font or text lost on the way here would change the
        // result.
        return {static_cast<int>(font.size() * 10 + text.size()), 7};
    }
    std::vector<std::string> lines;
    int measured = 0;

  private:
    // The fold over the comma operator writes the values left to right, a space before each: "text
    // 40 30 1200". Doubles get the stream's default six significant digits, so values closer than
    // that log alike.
    template <class... Values>
    void log(const char* call, const Values&... values) {
        std::ostringstream line;
        line << call;
        ((line << ' ' << values), ...);
        lines.push_back(line.str());
    }
};

// A frame like the wheel screen's: a turned sprite, a score text, a dimming rectangle, a
// tile turning over and a name set smaller.
struct Frame {
    Color background{10, 20, 30, 255};
    std::string sprite = "spr_roda";
    double angle = 37.5;
    double alpha = 1.0;
    std::string font = "font_placar";
    Color color{255, 255, 255, 255};
    std::string score = "1200";
    double rectW = 1280;
    double tileWide = 0.5, tileHigh = 1.0, tileAlpha = 1.0;
    double nameWide = 0.8, nameHigh = 0.8, nameAlpha = 1.0;

    // clear() comes first because the tests draw several frames into one list, and calls left from
    // the previous frame would make equal frames differ.
    void draw(DrawList& list) const {
        list.clear(background);
        list.drawSprite(sprite, 640, 400, alpha, angle);
        list.setFont(font);
        list.setColor(color);
        list.drawText(40, 30, score);
        list.fillRect(0, 0, rectW, 720, Color{0, 0, 0, 128});
        list.drawSpriteScaled("spr_branco", 64, 300, tileWide, tileHigh, tileAlpha);
        list.drawTextScaled(50, 36, "Ana", nameWide, nameHigh, nameAlpha);
    }
};

TEST(DrawList, TheSameCallsMakeTheSameFrame) {
    LogCanvas measure;
    DrawList a(measure), b(measure);
    Frame{}.draw(a);
    Frame{}.draw(b);
    EXPECT_TRUE(a == b);
    // Drawing the frame again after another one leaves no trace of the other.
    Frame other;
    other.score = "900";
    other.draw(b);
    Frame{}.draw(b);
    EXPECT_TRUE(a == b);
}

TEST(DrawList, AnyChangeOnTheScreenMakesAnotherFrame) {
    const std::vector<std::pair<const char*, std::function<void(Frame&)>>> changes = {
        {"background", [](Frame& f) { f.background.g = 21; }},
        {"sprite", [](Frame& f) { f.sprite = "spr_roda2"; }},
        {"angle turned a little", [](Frame& f) { f.angle += 0.001; }},
        {"fading", [](Frame& f) { f.alpha = 0.99; }},
        {"font", [](Frame& f) { f.font = "font_quadro"; }},
        {"colour", [](Frame& f) { f.color.b = 0; }},
        {"text", [](Frame& f) { f.score = "1300"; }},
        {"rectangle", [](Frame& f) { f.rectW = 1279; }},
        {"tile turned further", [](Frame& f) { f.tileWide = 0.45; }},
        {"tile squashed", [](Frame& f) { f.tileHigh = 0.9; }},
        {"tile fading", [](Frame& f) { f.tileAlpha = 0.5; }},
        {"name wider", [](Frame& f) { f.nameWide = 0.9; }},
        {"name taller", [](Frame& f) { f.nameHigh = 0.9; }},
        {"name fading", [](Frame& f) { f.nameAlpha = 0.5; }},
    };
    LogCanvas measure;
    DrawList base(measure), changed(measure);
    Frame{}.draw(base);
    for (const auto& [what, change] : changes) {
        // A new Frame for each entry keeps the changes from adding up, so a failure points at the
        // one field named by the label.
        Frame f;
        change(f);
        f.draw(changed);
        EXPECT_FALSE(base == changed) << what;
    }
    // One call more, or one fewer, is also another frame.
    Frame{}.draw(changed);
    // Even an empty text counts as a call, though it would show nothing.
    changed.drawText(0, 0, "");
    EXPECT_FALSE(base == changed);
    // Now the background matches but the list holds no calls, so the comparison cannot rest on the
    // background alone.
    changed.clear(Frame{}.background);
    EXPECT_FALSE(base == changed);
}

TEST(DrawList, ReplayMakesTheSameCallsInOrder) {
    LogCanvas direct, measure, replayed;
    DrawList list(measure);
    Frame{}.draw(list);
    list.replay(replayed);

    // The values are spelled out rather than taken from Frame, so they must be kept in step with
    // its defaults.
    direct.drawSprite("spr_roda", 640, 400, 1.0, 37.5);
    direct.setFont("font_placar");
    direct.setColor({255, 255, 255, 255});
    direct.drawText(40, 30, "1200");
    direct.fillRect(0, 0, 1280, 720, {0, 0, 0, 128});
    direct.drawSpriteScaled("spr_branco", 64, 300, 0.5, 1.0, 1.0);
    direct.drawTextScaled(50, 36, "Ana", 0.8, 0.8, 1.0);
    EXPECT_EQ(replayed.lines, direct.lines);
    // The background is not among the logged calls, so it is checked on the list itself.
    EXPECT_EQ(list.background().b, 30);
}

TEST(DrawList, TextSizesComeFromTheRealCanvas) {
    LogCanvas measure;
    DrawList list(measure);
    const Size s = list.textSize("font_titulo", "Velmora");
    // "font_titulo" has 11 characters and "Velmora" 7, which makes 117 by the formula in
    // LogCanvas::textSize().
    EXPECT_EQ(s.w, 11 * 10 + 7);
    EXPECT_EQ(measure.measured, 1);
    // Asking for a size draws nothing.
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace velmora
