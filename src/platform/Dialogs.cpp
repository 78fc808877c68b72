/*
 * Queues dialogs together with the rest of their handlers, and keeps slow work in a slot of its
 * own beside them. The three kinds of dialog wrap their callbacks into one shape and join the same
 * queue, answered from the front.
 */
#include "platform/Dialogs.h"

#include <utility>

namespace velmora {

void Dialogs::message(const std::string& text, std::function<void()> then) {
    ask({DialogKind::Message, text, {}}, [then = std::move(then)](const DialogAnswer&) {
        if (then) then();
    });
}

void Dialogs::question(const std::string& text, std::function<void(bool)> then) {
    ask({DialogKind::Question, text, {}},
        [then = std::move(then)](const DialogAnswer& a) { then(a.confirmed); });
}

void Dialogs::prompt(const std::string& text, const std::string& defaultAnswer,
                     std::function<void(const std::string&)> then) {
    ask({DialogKind::Prompt, text, defaultAnswer}, [then = std::move(then)](const DialogAnswer& a) {
        then(a.confirmed ? a.text : std::string());
    });
}

void Dialogs::ask(DialogRequest request, std::function<void(const DialogAnswer&)> then) {
    request.serial = ++opened_;
    open_.push_back(Open{std::move(request), std::move(then)});
}

void Dialogs::wait(std::function<void()> work, std::function<void()> then) {
    work_ = std::move(work);
    // Always something, so that working() tells the wait from no wait.
    then_ = then ? std::move(then) : [] {};
}

void Dialogs::finishWork() {
    if (!then_) return;
    auto then = std::move(then_);
    // A moved-from std::function has no specified state; unless emptied before the call, working()
    // could stay true, or a wait() begun inside then() be wiped.
    then_ = nullptr;
    work_ = nullptr;
    then();
}

void Dialogs::answer(const DialogAnswer& answer) {
    if (open_.empty()) return;
    auto then = std::move(open_.front().then);
    // Removed before the call, so a dialog that then() asks for stays in the queue.
    open_.pop_front();
    then(answer);
}

}  // namespace velmora
