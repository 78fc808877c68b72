// What the board needs of the runtime: letters drawn over tiles made after them (the
// green highlight comes late in a visit), and a key's timer that counts from its release.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Stage.h"

namespace velmora {
namespace {

class NameCanvas : public Canvas {
  public:
    void drawSprite(const std::string& s, double, double, double, double) override {
        drawn.push_back(s);
    }
    void setFont(const std::string&) override {}
    void setColor(Color) override {}
    void drawText(double, double, const std::string&) override {}
    void fillRect(double, double, double, double, Color) override {}
    Size textSize(const std::string&, const std::string&) override { return {}; }
    std::vector<std::string> drawn;
};

TEST(StageLayers, DrawRisesByLayerAndKeepsCreationOrderWithinOne) {
    Stage stage;
    stage.addScreen("s", [](Stage& st) {
        const std::pair<const char*, int> made[] = {{"top", 2}, {"a", 0}, {"mid", 1}, {"b", 0}};
        for (auto [name, layer] : made) {
            auto& o = st.add(std::make_unique<Object>(name));
            o.sprite = name;
            o.layer = layer;
        }
    });
    stage.start("s");
    NameCanvas canvas;
    stage.draw(canvas);
    EXPECT_EQ(canvas.drawn, (std::vector<std::string>{"a", "b", "mid", "top"}));
    // Creation order still rules everything else.
    std::vector<std::string> names;
    for (Object* o : stage.objects()) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"top", "a", "mid", "b"}));
}

// Sets a timer when the pointer is released over it.
class TimerKey : public Object {
  public:
    TimerKey(int frames, std::vector<long long>& fired, Stage& stage)
        : Object("key"), frames_(frames), fired_(fired), stage_(stage) {
        setBox(0, 0, 10, 10);
    }
    void onRelease() override { stage_.setTimer(*this, "t", frames_); }
    void onTimer(const std::string&) override { fired_.push_back(stage_.frame()); }

  private:
    int frames_;
    std::vector<long long>& fired_;
    Stage& stage_;
};

TEST(StageTimers, ATimerSetByAReleaseFiresThatManyFramesAfterTheRelease) {
    for (int frames : {1, 2, 15, 25}) {
        Stage stage;
        std::vector<long long> fired;
        stage.addScreen("s",
                        [&](Stage& st) { st.add(std::make_unique<TimerKey>(frames, fired, st)); });
        stage.start("s");
        stage.runFrame({});
        stage.runFrame({false, true, 5, 5});
        const long long released = stage.frame();
        for (int i = 0; i < 40; ++i) stage.runFrame({});
        EXPECT_EQ(fired, std::vector<long long>{released + frames}) << frames;
    }
}

}  // namespace
}  // namespace velmora
