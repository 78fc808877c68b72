#include "platform/sdl/Fonts.h"

#include <cmath>
#include <fstream>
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

// A font of the bytes read at the start. SDL_ttf takes the stream without looking: one that
// could not be made (out of memory) must not reach it.
TTF_Font* openFrom(const std::vector<char>& bytes, int px) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return stream ? TTF_OpenFontRW(stream, 1, px) : nullptr;
}

// The whole file, or nothing. Not SDL_LoadFile, which writes through a null pointer when
// memory runs out.
std::vector<char> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const auto size = in ? static_cast<std::streamsize>(in.tellg()) : std::streamsize{-1};
    if (size <= 0) return {};
    std::vector<char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return {};
    return bytes;
}

}  // namespace

Fonts::Fonts(std::string fontDir) : dir_(std::move(fontDir)) {
    if (!TTF_WasInit()) TTF_Init();
    for (const auto& f : kFonts) {
        const std::string name(f.file);
        if (files_.count(name)) continue;
        const std::string path = dir_ + "/" + name;
        std::vector<char> bytes = readWhole(path);
        // A file that is there but is no font would only show as blank labels later.
        TTF_Font* probe = openFrom(bytes, f.size);
        if (probe) {
            TTF_CloseFont(probe);
        } else {
            bytes.clear();
            if (unreadable_.empty()) unreadable_ = path;
        }
        files_[name] = std::move(bytes);
    }
}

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
    TTF_Font* opened = openFrom(files_[std::string(f.file)], px);
    if (opened) TTF_SetFontHinting(opened, TTF_HINTING_NONE);
    open_[key] = opened;
    return opened;
}

}  // namespace velmora
