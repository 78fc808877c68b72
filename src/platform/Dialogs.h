#pragma once

#include <deque>
#include <functional>
#include <string>

namespace velmora {

enum class DialogKind { Message, Question, Prompt };

struct DialogRequest {
    DialogKind kind = DialogKind::Message;
    std::string text;
    std::string defaultAnswer;  // prompts only
    long long serial = 0;       // tells one opening from the next, whatever their texts
};

// Yes, OK or Enter confirm; no, cancel, the back button and closing the window do not.
struct DialogAnswer {
    bool confirmed = false;
    std::string text;  // what the prompt's field held
};

// A modal dialog is a state of the frame loop, not a loop of its own. The handler that asks
// hands over the rest of its work; the frame stands still (nothing steps, no timer counts)
// until the front end answers, and the rest then runs with the answer, in the same order of
// effects as if the call had waited. So the ask is the last thing a handler does itself.
class Dialogs {
  public:
    void message(const std::string& text, std::function<void()> then = {});
    void question(const std::string& text, std::function<void(bool yes)> then);
    // An answer that is not confirmed is the empty text, as an emptied field would be.
    void prompt(const std::string& text, const std::string& defaultAnswer,
                std::function<void(const std::string&)> then);

    // The dialog waiting for its answer, or null.
    const DialogRequest* open() const { return open_.empty() ? nullptr : &open_.front().request; }
    // Closes the open dialog and runs the rest of its handler, which may open the next one.
    void answer(const DialogAnswer& answer);

  private:
    struct Open {
        DialogRequest request;
        std::function<void(const DialogAnswer&)> then;
    };
    void ask(DialogRequest request, std::function<void(const DialogAnswer&)> then);

    // One at a time is the rule; a second ask waits behind the first rather than being lost.
    std::deque<Open> open_;
    long long opened_ = 0;
};

}  // namespace velmora
