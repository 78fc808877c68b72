#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Services.h"
#include "platform/sdl/DialogView.h"
#include "platform/sdl/SdlWindow.h"

namespace velmora {

// Modal dialogs drawn in the game's own style over the frozen game screen. Each call runs
// its own event loop and returns once the player has answered.
class SdlDialogs : public Dialogs {
  public:
    // drawScene draws the game's frame as it stood when the dialog opened; onQuit is told
    // when the window is closed while a dialog is open (the dialog then answers no).
    SdlDialogs(SdlWindow& window, std::function<void(Canvas&)> drawScene,
               std::function<void()> onQuit)
        : window_(window), drawScene_(std::move(drawScene)), onQuit_(std::move(onQuit)) {}

    void message(const std::string& text) override;
    bool question(const std::string& text) override;
    std::string prompt(const std::string& text, const std::string& defaultAnswer) override;

  private:
    struct Outcome {
        bool confirmed = false;
        std::string field;
    };
    Outcome run(DialogKind kind, const std::string& text, std::string field);

    SdlWindow& window_;
    std::function<void(Canvas&)> drawScene_;
    std::function<void()> onQuit_;
};

// Removes the last whole character of a UTF-8 text.
void eraseLastCharacter(std::string& text);

}  // namespace velmora
