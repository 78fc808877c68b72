#include "platform/sdl/Fonts.h"

#include <cmath>
#include <string_view>

namespace velmora {

namespace {

struct FontEntry {
    std::string_view name;
    std::string_view file;
    int size;
};

constexpr FontEntry kFonts[] = {
    {"font_responder_info", "DejaVuSans-Bold.ttf", 30}, {"font_placar", "DejaVuSans-Bold.ttf", 26},
    {"font_quadro", "DejaVuSans-Bold.ttf", 68},         {"font_quadro2", "DejaVuSans-Bold.ttf", 52},
    {"font_tecla", "DejaVuSans-Bold.ttf", 72},          {"font_tecla2", "DejaVuSans-Bold.ttf", 56},
    {"font_game_over", "DejaVuSans.ttf", 34},           {"font_titulo", "DejaVuSans-Bold.ttf", 64},
    {"font_botao", "DejaVuSans-Bold.ttf", 30},          {"font_roda", "DejaVuSans-Bold.ttf", 20},
};

const FontEntry& entryOf(const std::string& font) {
    for (const auto& f : kFonts) {
        if (f.name == font) return f;
    }
    return kFonts[0];
}

}  // namespace

Fonts::~Fonts() {
    for (auto& [key, font] : open_) {
        if (font) TTF_CloseFont(font);
    }
}

int Fonts::pointSize(const std::string& font) {
    return entryOf(font).size;
}

std::string Fonts::fileOf(const std::string& font) {
    return std::string(entryOf(font).file);
}

std::vector<std::string> Fonts::names() {
    std::vector<std::string> out;
    for (const auto& f : kFonts) out.emplace_back(f.name);
    return out;
}

TTF_Font* Fonts::get(const std::string& font, double scale) {
    const FontEntry& f = entryOf(font);
    const int px = std::max(1, static_cast<int>(std::lround(f.size * scale)));
    const auto key = std::make_pair(std::string(f.name), px);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    const std::string path = dir_ + "/" + std::string(f.file);
    TTF_Font* opened = TTF_OpenFont(path.c_str(), px);
    if (opened) TTF_SetFontHinting(opened, TTF_HINTING_NONE);
    open_[key] = opened;
    return opened;
}

}  // namespace velmora
