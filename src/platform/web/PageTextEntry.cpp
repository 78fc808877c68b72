#include "platform/web/PageTextEntry.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/sdl/Fonts.h"

namespace velmora {

namespace {

// The field's look follows the dialog's: the game's font at the dialog's size, its ink,
// a border of two game units and the text twelve units in from the left.
constexpr double kBorder = 2;
constexpr double kPadding = 12;

EM_JS(void, pageFieldOpen,
      (double x, double y, double w, double h, double font, double border, double padding,
       const char* proposed),
      { Module['velmoraField'].open(x, y, w, h, font, border, padding, UTF8ToString(proposed)); });

EM_JS(void, pageFieldPlace,
      (double x, double y, double w, double h, double font, double border, double padding),
      { Module['velmoraField'].place(x, y, w, h, font, border, padding); });

EM_JS(int, pageFieldSubmitted, (), { return Module['velmoraField'].takeConfirmed() ? 1 : 0; });

// The field's text in memory the program frees.
EM_JS(char*, pageFieldText, (), {
    var text = Module['velmoraField'].text();
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, pageFieldClose, (), { Module['velmoraField'].close(); });

struct Placed {
    double x, y, w, h, font, border, padding;
};

Placed placed(const SdlCanvas& canvas, const Fonts& fonts, const FieldBox& box) {
    const SDL_FPoint at = canvas.toOutput(box.x, box.y);
    const double s = canvas.scale();
    return {at.x,        at.y,        box.w * s, box.h * s, fonts.pointSize("font_botao") * s,
            kBorder * s, kPadding * s};
}

}  // namespace

void PageTextEntry::begin(const std::string& proposed, const FieldBox& box) {
    const Placed p = placed(window_.canvas(), window_.fonts(), box);
    // A long proposed name is cut before it is shown, as in the window.
    pageFieldOpen(p.x, p.y, p.w, p.h, p.font, p.border, p.padding, keep_(proposed).c_str());
}

void PageTextEntry::place(const FieldBox& box) {
    const Placed p = placed(window_.canvas(), window_.fonts(), box);
    pageFieldPlace(p.x, p.y, p.w, p.h, p.font, p.border, p.padding);
}

bool PageTextEntry::submitted() {
    return pageFieldSubmitted() != 0;
}

std::string PageTextEntry::text() const {
    char* raw = pageFieldText();
    std::string typed(raw ? raw : "");
    std::free(raw);
    return keep_(typed);
}

void PageTextEntry::end() {
    pageFieldClose();
}

}  // namespace velmora
