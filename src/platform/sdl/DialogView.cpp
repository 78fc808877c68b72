/*
 * Breaks a dialog's text into lines, works out where each part goes and draws the result.
 * layoutDialog() fixes the places and drawDialog() reads them from the DialogLayout, so a pointer
 * test on the same layout agrees with the picture. Coordinates are those of a 1280 by 720 screen.
 * Of a prompt's field just the empty box is drawn here, not the typed text.
 */
#include "platform/sdl/DialogView.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr const char* kFont = "font_botao";
// kTextW is the panel less 40 on each side (820 - 80), a margin that layoutDialog() and
// drawDialog() write out as 40; change them together.
constexpr double kPanelW = 820, kTextW = 740, kLineH = 42, kButtonW = 220, kButtonH = 66;
constexpr Color kDim{0, 0, 0, 150};
constexpr Color kPanel{240, 236, 222, 255};
constexpr Color kBorder{246, 190, 40, 255};
constexpr Color kInk{30, 34, 60, 255};
// The rounded ends of the panel, pictures of this height.
constexpr double kPanelCap = 40;
constexpr Color kField{255, 255, 255, 255};

// The last blank at which the line still fits, or npos.
std::size_t breakAt(Canvas& canvas, const std::string& font, const std::string& line,
                    double width) {
    std::size_t best = std::string::npos;
    for (std::size_t i = line.find(' '); i != std::string::npos; i = line.find(' ', i + 1)) {
        // Stops at the first piece that is too wide, taking it that a longer one is no narrower.
        if (canvas.textSize(font, line.substr(0, i)).w > width) break;
        best = i;
    }
    return best;
}

}  // namespace

std::vector<std::string> wrapText(Canvas& canvas, const std::string& font, const std::string& text,
                                  double width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With <= an empty text, or one that ends in a line break, still gives a last empty line.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        while (canvas.textSize(font, line).w > width) {
            const std::size_t cut = breakAt(canvas, font, line, width);
            // With no blank to break at, the rest stays on one line. The loop must stop here: npos
            // + 1 wraps to 0, so the erase below would remove nothing and the loop would never
            // end. A cut at 0 would only add an empty line.
            if (cut == std::string::npos || cut == 0) break;
            lines.push_back(line.substr(0, cut));
            line.erase(0, cut + 1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

DialogLayout layoutDialog(Canvas& canvas, DialogKind kind, const std::string& text) {
    DialogLayout l{};
    l.lines = wrapText(canvas, kFont, text, kTextW);
    const double textH = static_cast<double>(l.lines.size()) * kLineH;
    const double fieldH = kind == DialogKind::Prompt ? 84 : 0;
    l.panelW = kPanelW;
    // A message of one line: 40 + 42 + 24 + 0 + 66 + 36 = 208, which puts panelY at 256 and the
    // buttons at 362. A prompt adds 84 for its field.
    l.panelH = 40 + textH + 24 + fieldH + kButtonH + 36;
    l.panelX = (1280 - l.panelW) / 2;
    // For a panel higher than 700 the centred top would lie above 10, so it is held there.
    l.panelY = std::max(10.0, (720 - l.panelH) / 2);
    l.field = {l.panelX + 40, l.panelY + 40 + textH + 16, l.panelW - 80, fieldH > 0 ? 60.0 : 0.0};
    const double by = l.panelY + l.panelH - 36 - kButtonH;
    const double mid = l.panelX + l.panelW / 2;
    if (kind == DialogKind::Message) {
        l.buttons.push_back({"OK", mid - kButtonW / 2, by, kButtonW, kButtonH, true});
    } else {
        const bool question = kind == DialogKind::Question;
        l.buttons.push_back(
            {question ? "Sim" : "OK", mid - kButtonW - 20, by, kButtonW, kButtonH, true});
        l.buttons.push_back(
            {question ? "Não" : "Cancelar", mid + 20, by, kButtonW, kButtonH, false});
    }
    return l;
}

// Paints from back to front, so the order of the calls matters. pressed is an index in l.buttons,
// -1 when none is held down.
void drawDialog(Canvas& canvas, const DialogLayout& l, DialogKind kind, int pressed) {
    canvas.fillRect(0, 0, 1280, 720, kDim);
    // The panel has the game's rounded corners and gold rim: its rounded ends are
    // pictures, the straight middle between them is filled to the text's height.
    const double cap = kPanelCap;
    canvas.drawSprite("spr_painel_topo", l.panelX - 4, l.panelY - 4);
    canvas.drawSprite("spr_painel_base", l.panelX - 4, l.panelY + l.panelH + 4 - cap);
    if (l.panelH + 8 > 2 * cap) {
        // The rim's colour goes first, then the panel 4 narrower on each side. With panelY 256 and
        // panelH 208 both fills run from 292 to 428, just where the lower picture is placed.
        canvas.fillRect(l.panelX - 4, l.panelY - 4 + cap, l.panelW + 8, l.panelH + 8 - 2 * cap,
                        kBorder);
        canvas.fillRect(l.panelX, l.panelY - 4 + cap, l.panelW, l.panelH + 8 - 2 * cap, kPanel);
    }
    canvas.setFont(kFont);
    canvas.setColor(kInk);
    double y = l.panelY + 40;
    for (const auto& line : l.lines) {
        canvas.drawText(l.panelX + 40, y, line);
        y += kLineH;
    }
    if (kind == DialogKind::Prompt) {
        const FieldBox& f = l.field;
        canvas.fillRect(f.x - 2, f.y - 2, f.w + 4, f.h + 4, kInk);
        canvas.fillRect(f.x, f.y, f.w, f.h, kField);
    }
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
        const DialogButton& b = l.buttons[i];
        // The game's own buttons: a rounded plate on a darker lip, the word in white; held
        // down, the plate sinks onto its lip.
        const bool down = static_cast<int>(i) == pressed;
        const char* plate = b.confirms ? "spr_dialogo_botao" : "spr_dialogo_botao_outro";
        canvas.drawSprite(down ? "spr_dialogo_botao_premido" : plate, b.x, b.y);
        const Size s = canvas.textSize(kFont, b.label);
        canvas.setColor(Color{255, 255, 255, 255});
        // Centred in the height less 6; a word 30 high in a button 66 high starts 15 below its
        // top, or 19 when held down.
        canvas.drawText(b.x + (b.w - s.w) / 2, b.y + (b.h - 6 - s.h) / 2 + (down ? 4 : 0), b.label);
    }
}

}  // namespace velmora
