#pragma once

#include <SDL.h>

#include <optional>

#include "platform/Dialogs.h"
#include "platform/sdl/DialogView.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextEntry.h"

namespace velmora {

// The open dialog in the window: drawn in the game's own style over the frozen game screen,
// answered by the pointer, the keys or the prompt's text entry. It holds no loop of its own:
// the window gives it each event and draws it at each refresh while the dialog is open.
class DialogPanel {
  public:
    DialogPanel(SdlWindow& window, TextEntry& entry) : window_(window), entry_(entry) {}

    // The dialog to show; a new one is laid out and its field begun.
    void show(const DialogRequest& request);
    // Lays the dialog out again for a new window size.
    void refit();
    // An event while the dialog is open; the answer once the player has given one.
    std::optional<DialogAnswer> handle(const SDL_Event& e);
    // An answer given outside the events (the page's own text field).
    std::optional<DialogAnswer> poll();
    void draw(Canvas& canvas, bool caretOn) const;
    // The dialog was answered: its field ends.
    void close();
    bool shown() const { return shown_.has_value(); }

  private:
    std::optional<DialogAnswer> key(const SDL_KeyboardEvent& k);
    std::optional<DialogAnswer> button(const SDL_MouseButtonEvent& b);
    DialogAnswer confirm(bool confirmed) const;

    SdlWindow& window_;
    TextEntry& entry_;
    std::optional<DialogRequest> shown_;
    DialogLayout layout_{};
    int pressed_ = -1;
};

}  // namespace velmora
