/*
 * Runs every kind of dialog through one blocking loop, which draws the scene with the dialog over
 * it, waits for input, handles the events that are queued and lays the dialog out again. The
 * public calls differ in the kind they pass and in what they keep of the outcome. The typed text
 * lives in the loop and comes back with the answer, confirmed or not, so it is the caller that
 * drops a cancelled one.
 */
#include "platform/sdl/SdlDialogs.h"

#include <SDL.h>

namespace velmora {

void eraseLastCharacter(std::string& text) {
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Bytes of the form 10xxxxxx continue a character, so removal goes on until a lead byte is
        // gone. For the two bytes C3 A9, A9 masks to 80 and the loop continues, then C3 masks to
        // C0 and it stops.
        if ((c & 0xC0) != 0x80) break;
    }
}

void SdlDialogs::message(const std::string& text) {
    run(DialogKind::Message, text, {});
}

bool SdlDialogs::question(const std::string& text) {
    return run(DialogKind::Question, text, {}).confirmed;
}

std::string SdlDialogs::prompt(const std::string& text, const std::string& defaultAnswer) {
    const Outcome o = run(DialogKind::Prompt, text, defaultAnswer);
    // Cancelling gives no answer, as an emptied field would.
    return o.confirmed ? o.field : std::string();
}

namespace {

// Ties text input to the life of a prompt: the loop returns from several places, and the
// destructor stops the input on each of them.
struct TextInputScope {
    explicit TextInputScope(SdlWindow& w, const DialogLayout& l) {
        const SDL_FPoint a = w.canvas().toOutput(l.fieldX, l.fieldY);
        SDL_Rect r{static_cast<int>(a.x), static_cast<int>(a.y),
                   static_cast<int>(l.fieldW * w.canvas().scale()),
                   static_cast<int>(l.fieldH * w.canvas().scale())};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    }
    ~TextInputScope() { SDL_StopTextInput(); }
};

}  // namespace

SdlDialogs::Outcome SdlDialogs::run(DialogKind kind, const std::string& text, std::string field) {
    SdlCanvas& canvas = window_.canvas();
    DialogLayout layout = layoutDialog(canvas, kind, text);
    std::optional<TextInputScope> typing;
    if (kind == DialogKind::Prompt) typing.emplace(window_, layout);
    int pressed = -1;
    // The proposed answer stands selected, as in any text box: typing replaces it whole,
    // an arrow key or a tap in the field keeps it for editing.
    bool selected = kind == DialogKind::Prompt && !field.empty();
    const auto takeSelection = [&] {
        if (selected) field.clear();
        selected = false;
    };
    for (;;) {
        // The caret shows for 500 ms and hides for 500: at 1200 ms, 1200 / 500 is 2, which is
        // even, so it shows.
        const bool caretOn = (SDL_GetTicks() / 500) % 2 == 0;
        canvas.beginFrame(Color{0, 0, 0, 255});
        drawScene_(canvas);
        drawDialog(canvas, layout, kind, field, caretOn, pressed, selected);
        canvas.endFrame();
        window_.present();
        SDL_Event e;
        // A dialog only changes when the player acts or the caret blinks.
        if (!SDL_WaitEventTimeout(&e, 250)) continue;
        // Events already queued are handled before the next frame, so a burst of them costs one
        // redraw.
        do {
            switch (e.type) {
                case SDL_QUIT:
                    onQuit_();
                    return {false, field};
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_.fitOutput();
                    break;
                case SDL_TEXTINPUT:
                    takeSelection();
                    field += e.text.text;
                    break;
                case SDL_KEYDOWN: {
                    const SDL_Keycode k = e.key.keysym.sym;
                    // Enter confirms a dialog of any kind, whichever button it shows.
                    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) return {true, field};
                    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) return {false, field};
                    if (kind != DialogKind::Prompt) break;
                    if (k == SDLK_LEFT || k == SDLK_RIGHT || k == SDLK_HOME || k == SDLK_END) {
                        selected = false;
                    }
                    if (k == SDLK_BACKSPACE || k == SDLK_DELETE) {
                        // Typing and erasing happen at the end of the text, so without a selection
                        // Delete has nothing to remove.
                        if (selected) {
                            takeSelection();
                        } else if (k == SDLK_BACKSPACE) {
                            eraseLastCharacter(field);
                        }
                    }
                    if (k == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                        takeSelection();
                        // SDL hands over a copy of the clipboard's text, which must be released
                        // with SDL_free.
                        char* clip = SDL_GetClipboardText();
                        field += clip;
                        SDL_free(clip);
                    }
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    const SDL_FPoint p = window_.toGame(e.button.x, e.button.y);
                    int hit = -1;
                    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
                        if (layout.buttons[i].contains(p.x, p.y)) hit = static_cast<int>(i);
                    }
                    const bool inField =
                        p.x >= layout.fieldX && p.x < layout.fieldX + layout.fieldW &&
                        p.y >= layout.fieldY && p.y < layout.fieldY + layout.fieldH;
                    if (inField) selected = false;
                    if (e.type == SDL_MOUSEBUTTONDOWN) {
                        pressed = hit;
                    } else {
                        // A button answers only when press and release both land on it, so sliding
                        // off before letting go cancels the press. The test for hit >= 0 keeps a
                        // click outside the buttons, where both are -1, from indexing the list.
                        if (hit >= 0 && hit == pressed) {
                            return {layout.buttons[static_cast<std::size_t>(hit)].confirms, field};
                        }
                        pressed = -1;
                    }
                    break;
                }
                default:
                    break;
            }
        } while (SDL_PollEvent(&e));
        // The events may have resized the window, so the next frame and its hit tests get a fresh
        // layout.
        layout = layoutDialog(canvas, kind, text);
    }
}

}  // namespace velmora
