/*
 * Carries one dialog from show() to its answer. Events go first to the text entry of a prompt,
 * then to the keys or the buttons, and each way of answering ends in confirm(). An answer closes
 * nothing by itself: shown_ stays set until close() or a show() with another serial. pressed_ is
 * the index in layout_.buttons of the button held down, -1 for none.
 */
#include "platform/sdl/DialogPanel.h"

namespace velmora {

void DialogPanel::show(const DialogRequest& request) {
    // Showing the same dialog again changes nothing, so what was typed or pressed is kept.
    if (shown_ && shown_->serial == request.serial) return;
    close();
    shown_ = request;
    pressed_ = -1;
    layout_ = layoutDialog(window_.canvas(), request.kind, request.text);
    if (request.kind == DialogKind::Prompt) entry_.begin(request.defaultAnswer, layout_.field);
}

void DialogPanel::refit() {
    if (!shown_) return;
    layout_ = layoutDialog(window_.canvas(), shown_->kind, shown_->text);
    // place() rather than begin(), which is handed the default answer to start from.
    if (shown_->kind == DialogKind::Prompt) entry_.place(layout_.field);
}

void DialogPanel::close() {
    // Needs shown_ to tell a prompt, so it comes before the reset.
    if (shown_ && shown_->kind == DialogKind::Prompt) entry_.end();
    shown_.reset();
    pressed_ = -1;
}

DialogAnswer DialogPanel::confirm(bool confirmed) const {
    DialogAnswer a{confirmed, {}};
    if (shown_ && shown_->kind == DialogKind::Prompt) a.text = entry_.text();
    return a;
}

std::optional<DialogAnswer> DialogPanel::handle(const SDL_Event& e) {
    if (!shown_) return std::nullopt;
    // An event the entry takes, even a key, goes no further.
    if (shown_->kind == DialogKind::Prompt && entry_.handle(e)) return std::nullopt;
    switch (e.type) {
        case SDL_KEYDOWN:
            return key(e.key);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return button(e.button);
        default:
            return std::nullopt;
    }
}

std::optional<DialogAnswer> DialogPanel::poll() {
    if (shown_ && shown_->kind == DialogKind::Prompt && entry_.submitted()) return confirm(true);
    return std::nullopt;
}

std::optional<DialogAnswer> DialogPanel::key(const SDL_KeyboardEvent& k) {
    const SDL_Keycode sym = k.keysym.sym;
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return confirm(true);
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) return confirm(false);
    return std::nullopt;
}

// A button answers when it is both pressed and released, as the game's own buttons do.
std::optional<DialogAnswer> DialogPanel::button(const SDL_MouseButtonEvent& b) {
    if (b.button != SDL_BUTTON_LEFT) return std::nullopt;
    const SDL_FPoint p = window_.toGame(b.x, b.y);
    int hit = -1;
    for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
        if (layout_.buttons[i].contains(p.x, p.y)) hit = static_cast<int>(i);
    }
    if (b.type == SDL_MOUSEBUTTONDOWN) {
        pressed_ = hit;
        return std::nullopt;
    }
    // The test for hit >= 0 matters: pressing and releasing both off the buttons gives -1 twice,
    // which would match.
    const bool answered = hit >= 0 && hit == pressed_;
    pressed_ = -1;
    if (!answered) return std::nullopt;
    return confirm(layout_.buttons[static_cast<std::size_t>(hit)].confirms);
}

void DialogPanel::draw(Canvas& canvas, bool caretOn) const {
    if (!shown_) return;
    drawDialog(canvas, layout_, shown_->kind, pressed_);
    if (shown_->kind == DialogKind::Prompt) entry_.draw(canvas, layout_.field, caretOn);
}

}  // namespace velmora
