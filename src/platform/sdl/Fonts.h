#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

// The game's fonts by name, opened at the pixel size that the window's scale asks for,
// so text is drawn at its real resolution instead of being stretched.
class Fonts {
  public:
    explicit Fonts(std::string fontDir) : dir_(std::move(fontDir)) {}
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Null when the font file cannot be opened; text in that font is then not drawn.
    TTF_Font* get(const std::string& font, double scale);
    // The size in game units of a font's em.
    static int pointSize(const std::string& font);
    // The file a font is drawn from, in the font folder.
    static std::string fileOf(const std::string& font);
    // Every font of the game, by name.
    static std::vector<std::string> names();

  private:
    std::string dir_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

}  // namespace velmora
