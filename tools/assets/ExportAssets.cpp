// Writes every sprite and sound of the game into an assets folder, under the names the
// game uses: the pictures as PNG and the sounds as WAV, made by the same code the game runs,
// and a list of the fonts with the files they are drawn from. The game itself never reads
// these files; they are there for whoever works on the art.
//
// usage: velmora_export_assets ASSETS_DIR
//        velmora_export_assets --list      every sprite, sound and font of the game's tables
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "art/FontTable.h"
#include "art/SoundArt.h"
#include "art/SpriteArt.h"
#include "core/SpriteSizes.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/PngFile.h"

namespace {

namespace fs = std::filesystem;
using namespace velmora;

bool exportSprite(Fonts& fonts, std::string_view name, const fs::path& dir) {
    const SpriteSize size = spriteSize(name);
    const int w = static_cast<int>(size.w), h = static_cast<int>(size.h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    bool ok = r != nullptr;
    if (ok) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        paintSprite(r, fonts, std::string(name), 1.0);
        SDL_RenderPresent(r);
        ok = writePng(surface, (dir / (std::string(name) + ".png")).string());
        SDL_DestroyRenderer(r);
    }
    SDL_FreeSurface(surface);
    return ok;
}

void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Mono 16-bit PCM, the plainest file every sound tool opens.
bool exportSound(const std::string& name, const fs::path& dir) {
    const auto samples = synthesizeSound(name);
    std::ofstream out(dir / (name + ".wav"), std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSoundRate);
    put32(out, kSoundRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (auto s : samples) put16(out, static_cast<std::uint16_t>(s));
    return static_cast<bool>(out);
}

bool exportFontList(const fs::path& dir) {
    std::ofstream out(dir / "fonts.txt");
    out << "# The game's fonts: name, file in " VELMORA_FONT_DIR ", size in game units\n";
    for (const auto& f : gameFonts()) out << f.name << " " << f.file << " " << f.size << "\n";
    return static_cast<bool>(out);
}

}  // namespace

// The names straight from the game's tables, for the asset test to check the export by.
int listNames() {
    for (auto name : spriteNames()) std::cout << "sprite " << name << "\n";
    for (const std::string& name : soundNames()) std::cout << "sound " << name << "\n";
    for (const auto& name : fontNames()) std::cout << "font " << name << "\n";
    return std::cout ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") return listNames();
    if (argc != 2) {
        std::cerr << "usage: velmora_export_assets ASSETS_DIR\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code ec;
    fs::create_directories(root / "sprites", ec);
    fs::create_directories(root / "sounds", ec);
    if (TTF_Init() != 0) {
        std::cerr << "velmora_export_assets: " << TTF_GetError() << "\n";
        return 1;
    }
    int failed = 0;
    {
        Fonts fonts(VELMORA_FONT_DIR, gameFonts());
        for (auto name : spriteNames()) {
            if (!exportSprite(fonts, name, root / "sprites")) {
                std::cerr << "velmora_export_assets: cannot write " << name << "\n";
                ++failed;
            }
        }
    }
    for (const std::string& sound : soundNames()) {
        if (!exportSound(sound, root / "sounds")) ++failed;
    }
    if (!exportFontList(root)) ++failed;
    TTF_Quit();
    return failed == 0 ? 0 : 1;
}
