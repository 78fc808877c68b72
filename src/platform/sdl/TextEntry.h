#pragma once

#include <SDL.h>

#include <string>

#include "platform/Canvas.h"

namespace velmora {

// The field of a text prompt on the game screen, in game units.
struct FieldBox {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

// Where a prompt's answer is typed. In a window, SDL's text input feeds a field that the
// dialog draws; in a browser, a real text field of the page lies over the dialog, so the
// phone's own keyboard comes up with its accents, corrections and paste.
class TextEntry {
  public:
    virtual ~TextEntry() = default;
    // The prompt opens with its proposed answer.
    virtual void begin(const std::string& proposed, const FieldBox& box) = 0;
    // The field moved (the window was resized, the layout changed).
    virtual void place(const FieldBox& box) = 0;
    // An event taken while the prompt is open; true when the field used it up.
    virtual bool handle(const SDL_Event& e) = 0;
    // The player confirmed in the field itself (Enter in a page's text field).
    virtual bool submitted() { return false; }
    virtual std::string text() const = 0;
    // Draws what the field holds into its box, where the dialog draws the field itself.
    virtual void draw(Canvas& canvas, const FieldBox& box, bool caretOn) const = 0;
    virtual void end() = 0;
};

}  // namespace velmora
