#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/MappedFile.h"

namespace velmora {

// One font of a game: the name it is drawn by, its file in the font folder, and its size in
// game units.
struct FontFace {
    std::string name;
    std::string file;
    int size = 1;
};
using FontTable = std::vector<FontFace>;

// The game's fonts by name, opened at the pixel size that the window's scale asks for,
// so text is drawn at its real resolution instead of being stretched.
//
// Every font file is mapped into memory once, when the fonts are made, and checked to be a
// font; every size is opened from there: a size opened later needs no file, so a process
// short of file descriptors still draws every label, and a file that cannot be opened is
// known at once.
class Fonts {
  public:
    // Needs SDL_ttf; starts it when it is not started yet.
    Fonts(std::string fontDir, FontTable table);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The path of the first font file that cannot be read or is not a font; empty when every
    // one is. The game cannot draw its words without them: the front ends stop at start.
    const std::string& unreadable() const { return unreadable_; }

    // Null only for a font whose file is unreadable(), or at a size FreeType refuses.
    TTF_Font* get(const std::string& font, double scale);
    // The size in game units of a font's em.
    int pointSize(const std::string& font) const;
    // The file a font is drawn from, in the font folder.
    std::string fileOf(const std::string& font) const;
    // Every font of the table, by name.
    std::vector<std::string> names() const;

  private:
    const FontFace& faceOf(const std::string& font) const;

    std::string dir_;
    FontTable table_;
    // Each font file by its name; the fonts open from them and keep no file open.
    std::map<std::string, MappedFile> files_;
    std::string unreadable_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

}  // namespace velmora
