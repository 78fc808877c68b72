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

    // Slow work (a save that waits for the disk) holds the frame as a dialog does: the front
    // end runs it away from the frame where it can, so the window goes on drawing, and the
    // rest of the handler runs on the frame once it is done.
    void wait(std::function<void()> work, std::function<void()> then);

    // Something holds the frame: a dialog or slow work.
    bool holds() const { return !open_.empty() || working(); }
    bool working() const { return static_cast<bool>(then_); }
    // The front end's side of slow work: takes it to run (once, on any thread), then calls
    // finishWork on the frame's thread once it has run.
    std::function<void()> takeWork() { return std::move(work_); }
    void finishWork();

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
    std::function<void()> work_;
    std::function<void()> then_;
};

}  // namespace velmora
