#include "platform/sdl/Fonts.h"

#include <cmath>
#include <string_view>

namespace velmora {

namespace {

// A font of the file mapped at the start. SDL_ttf takes the stream without looking: one that
// could not be made (out of memory) must not reach it.
TTF_Font* openFrom(const MappedFile& file, int px) {
    if (file.empty()) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    return stream ? TTF_OpenFontRW(stream, 1, px) : nullptr;
}

}  // namespace

Fonts::Fonts(std::string fontDir, FontTable table)
    : dir_(std::move(fontDir)), table_(std::move(table)) {
    if (!TTF_WasInit()) TTF_Init();
    for (const auto& f : table_) {
        const std::string name(f.file);
        if (files_.count(name)) continue;
        const std::string path = dir_ + "/" + name;
        MappedFile file(path);
        // A file that is there but is no font would only show as blank labels later.
        TTF_Font* probe = openFrom(file, f.size);
        if (probe) {
            TTF_CloseFont(probe);
        } else {
            file = MappedFile();
            if (unreadable_.empty()) unreadable_ = path;
        }
        files_[name] = std::move(file);
    }
}

Fonts::~Fonts() {
    for (auto& [key, font] : open_) {
        if (font) TTF_CloseFont(font);
    }
}

// A name that is not in the table draws in the first font rather than not at all; the
// tests hold every name the screens use against the table.
const FontFace& Fonts::faceOf(const std::string& font) const {
    static const FontFace none{"", "", 1};
    for (const auto& f : table_) {
        if (f.name == font) return f;
    }
    return table_.empty() ? none : table_.front();
}

int Fonts::pointSize(const std::string& font) const {
    return faceOf(font).size;
}

std::string Fonts::fileOf(const std::string& font) const {
    return faceOf(font).file;
}

std::vector<std::string> Fonts::names() const {
    std::vector<std::string> out;
    for (const auto& f : table_) out.push_back(f.name);
    return out;
}

TTF_Font* Fonts::get(const std::string& font, double scale) {
    const FontFace& f = faceOf(font);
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
