// The board's letters must lie over tiles made after them (the green highlight comes
// late in a visit), so the runtime draws by layer before creation order.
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

}  // namespace
}  // namespace velmora
