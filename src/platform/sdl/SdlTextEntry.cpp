#include "platform/sdl/SdlTextEntry.h"

namespace velmora {

namespace {
constexpr const char* kFont = "font_botao";
constexpr Color kInk{30, 34, 60, 255};
constexpr Color kSelection{170, 205, 255, 255};
// Room between the last letter and the caret, so the caret never touches the letter.
constexpr double kCaretGap = 4;
}  // namespace

void eraseLastCharacter(std::string& text) {
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

void SdlTextEntry::begin(const std::string& proposed, const FieldBox& box) {
    // A long proposed name is cut before it is shown, so the field never holds more than
    // a name can keep.
    text_ = keep_(proposed);
    selected_ = !text_.empty();
    place(box);
    SDL_StartTextInput();
}

void SdlTextEntry::place(const FieldBox& box) {
    box_ = box;
    // Where the field is, so a phone's keyboard does not cover it.
    const SdlCanvas& canvas = window_.canvas();
    const SDL_FPoint a = canvas.toOutput(box.x, box.y);
    SDL_Rect r{static_cast<int>(a.x), static_cast<int>(a.y),
               static_cast<int>(box.w * canvas.scale()), static_cast<int>(box.h * canvas.scale())};
    SDL_SetTextInputRect(&r);
}

void SdlTextEntry::end() {
    SDL_StopTextInput();
    selected_ = false;
}

void SdlTextEntry::dropSelection() {
    if (selected_) text_.clear();
    selected_ = false;
}

void SdlTextEntry::take(const std::string& typed) {
    dropSelection();
    text_ = keep_(text_ + typed);
}

bool SdlTextEntry::handle(const SDL_Event& e) {
    if (e.type == SDL_TEXTINPUT) {
        take(e.text.text);
        return true;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        const SDL_FPoint p = window_.toGame(e.button.x, e.button.y);
        if (box_.contains(p.x, p.y)) selected_ = false;
        return false;
    }
    if (e.type != SDL_KEYDOWN) return false;
    const SDL_Keycode k = e.key.keysym.sym;
    if (k == SDLK_LEFT || k == SDLK_RIGHT || k == SDLK_HOME || k == SDLK_END) {
        selected_ = false;
        return true;
    }
    if (k == SDLK_BACKSPACE || k == SDLK_DELETE) {
        if (selected_) {
            dropSelection();
        } else if (k == SDLK_BACKSPACE) {
            eraseLastCharacter(text_);
        }
        return true;
    }
    if (k == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
        if (SDL_HasClipboardText()) {
            char* clip = SDL_GetClipboardText();
            take(clip ? clip : "");
            SDL_free(clip);
        }
        return true;
    }
    return false;
}

void SdlTextEntry::draw(Canvas& canvas, const FieldBox& box, bool caretOn) const {
    // A name of wide letters may not fit: its end shows, where the typing goes on. The
    // field holds a name's length at most, so this costs the same whatever was pasted.
    std::string shown = text_;
    while (!shown.empty() && canvas.textSize(kFont, shown).w > box.w - 30) {
        std::size_t n = 1;
        while (n < shown.size() && (static_cast<unsigned char>(shown[n]) & 0xC0) == 0x80) ++n;
        shown.erase(0, n);
    }
    const double tw = shown.empty() ? 0 : canvas.textSize(kFont, shown).w;
    if (selected_ && tw > 0) {
        canvas.fillRect(box.x + 8, box.y + 8, tw + 8, box.h - 16, kSelection);
    }
    canvas.setFont(kFont);
    canvas.setColor(kInk);
    if (!shown.empty()) canvas.drawText(box.x + 12, box.y + 12, shown);
    if (caretOn) canvas.fillRect(box.x + 12 + tw + kCaretGap, box.y + 10, 3, box.h - 20, kInk);
}

}  // namespace velmora
