#pragma once

#include <functional>
#include <string>

#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextEntry.h"

namespace velmora {

// A prompt's field fed by SDL's text input, drawn by the dialog.
class SdlTextEntry : public TextEntry {
  public:
    // keep gives what the field may hold of a text: the game's cleaning and its length, so
    // typing and pasting stop at the length and what is shown is what is kept.
    using Keep = std::function<std::string(const std::string&)>;
    SdlTextEntry(SdlWindow& window, Keep keep) : window_(window), keep_(std::move(keep)) {}

    void begin(const std::string& proposed, const FieldBox& box) override;
    void place(const FieldBox& box) override;
    bool handle(const SDL_Event& e) override;
    std::string text() const override { return text_; }
    void draw(Canvas& canvas, const FieldBox& box, bool caretOn) const override;
    void end() override;

  private:
    void take(const std::string& typed);
    // The proposed answer stands selected, as in any text box: typing replaces it whole,
    // an arrow key or a tap in the field keeps it for editing.
    void dropSelection();

    SdlWindow& window_;
    Keep keep_;
    std::string text_;
    FieldBox box_;
    bool selected_ = false;
};

// Removes the last whole character of a UTF-8 text.
void eraseLastCharacter(std::string& text);

}  // namespace velmora
