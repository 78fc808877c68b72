#include "platform/sdl/RendererKind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace velmora {

namespace {
constexpr unsigned kGlRenderer = 0x1F01;

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The name of the GL driver behind the renderer's context, which SDL leaves current; empty
// when there is none to ask.
std::string glDriverName() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const unsigned char* name = getString(kGlRenderer);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}
}  // namespace

bool softwareRasteriserName(const std::string& glRenderer) {
    constexpr std::array<std::string_view, 3> kOnProcessor = {"llvmpipe", "softpipe",
                                                              "swiftshader"};
    const std::string name = lowered(glRenderer);
    return std::any_of(kOnProcessor.begin(), kOnProcessor.end(),
                       [&](std::string_view word) { return name.find(word) != std::string::npos; });
}

bool drawsOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    const std::string_view name = info.name;
    if (name.rfind("opengl", 0) != 0) return false;
    // SDL batches its drawing: a flush first makes its context the current one for certain.
    SDL_RenderFlush(renderer);
    return softwareRasteriserName(glDriverName());
}

}  // namespace velmora
