#pragma once

#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/sdl/TextEntry.h"

namespace velmora {

struct DialogButton {
    std::string label;
    double x, y, w, h;
    bool confirms;  // OK and Sim confirm; Não and Cancelar do not
    bool contains(double px, double py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

// A dialog as it stands on the game screen: a panel over the dimmed frame, the text
// wrapped to the panel, a field for prompts and the buttons.
struct DialogLayout {
    double panelX, panelY, panelW, panelH;
    std::vector<std::string> lines;
    FieldBox field;
    std::vector<DialogButton> buttons;
};

DialogLayout layoutDialog(Canvas& canvas, DialogKind kind, const std::string& text);
// Breaks a text at its line breaks, then at blanks where a line is wider than width.
std::vector<std::string> wrapText(Canvas& canvas, const std::string& font, const std::string& text,
                                  double width);
// The dialog over the dimmed frame; a prompt's field is drawn empty, for its text entry to
// fill. pressed is the button held down, or -1.
void drawDialog(Canvas& canvas, const DialogLayout& layout, DialogKind kind, int pressed);

}  // namespace velmora
