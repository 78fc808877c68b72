#pragma once

#include <functional>
#include <string>

#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextEntry.h"

namespace velmora {

// A prompt's field as a real text field of the page (input#name-field), laid over the field
// the dialog draws: the phone's own keyboard comes up for it, with its accents, corrections
// and paste, and Enter in it confirms. The page keeps it to a name's length as it is typed.
class PageTextEntry : public TextEntry {
  public:
    // keep gives what the field may hold of a text, as the players screen keeps a name.
    using Keep = std::function<std::string(const std::string&)>;
    PageTextEntry(SdlWindow& window, Keep keep) : window_(window), keep_(std::move(keep)) {}

    void begin(const std::string& proposed, const FieldBox& box) override;
    void place(const FieldBox& box) override;
    // The page's field takes its own events: none of SDL's is for it.
    bool handle(const SDL_Event&) override { return false; }
    bool submitted() override;
    std::string text() const override;
    // The page's field covers the box: nothing is drawn under it.
    void draw(Canvas&, const FieldBox&, bool) const override {}
    void end() override;

  private:
    SdlWindow& window_;
    Keep keep_;
};

}  // namespace velmora
