#include "platform/sdl/RendererKind.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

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
// Whether the window's X server offers GL a way to a GPU: direct rendering (DRI3, DRI2) or
// NVIDIA's own GLX. Without one (Xvfb, a VNC server, a virtual machine without 3D), GL there
// is a software rasteriser, and the game need not load it to ask. Unknown off X.
enum class XGpu { Offered, NotOffered, Unknown };
XGpu xServerGpu([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return XGpu::Unknown;
    }
    // SDL has loaded Xlib already; its query is taken from there.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return XGpu::Unknown;
    using Query = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<Query>(dlsym(xlib, "XQueryExtension"));
    XGpu found = XGpu::Unknown;
    if (query) {
        found = XGpu::NotOffered;
        for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
            int opcode = 0, event = 0, error = 0;
            if (query(info.info.x11.display, extension, &opcode, &event, &error)) {
                found = XGpu::Offered;
            }
        }
    }
    dlclose(xlib);
    return found;
#else
    return XGpu::Unknown;
#endif
}

// The GL driver's name, asked on a bare context of a hidden window of one pixel.
std::string probeGlDriver(bool es) {
    if (es) SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    std::string driver;
    if (probe) {
        if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
            driver = glDriverName();
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(probe);
    }
    SDL_GL_ResetAttributes();
    return driver;
}
}  // namespace

bool softwareRasteriserName(const std::string& glRenderer) {
    constexpr std::array<std::string_view, 3> kOnProcessor = {"llvmpipe", "softpipe",
                                                              "swiftshader"};
    const std::string name = lowered(glRenderer);
    return std::any_of(kOnProcessor.begin(), kOnProcessor.end(),
                       [&](std::string_view word) { return name.find(word) != std::string::npos; });
}

bool rendererWouldDrawOnProcessor(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string wanted = asked ? lowered(asked) : std::string();
    if (wanted == "software") return true;
    // SDL's first choice on a desktop is OpenGL; any other renderer asked for is a GPU's.
    if (!wanted.empty() && wanted.rfind("opengl", 0) != 0) return false;
    // Mesa told to draw in software.
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (software && *software && std::string_view(software) != "0") return true;
    switch (xServerGpu(window)) {
        case XGpu::NotOffered:
            return true;
        case XGpu::Offered:
        case XGpu::Unknown:
            // A GPU's way may still end in a software rasteriser (a virtual machine's
            // display without 3D): the driver says.
            break;
    }
    return softwareRasteriserName(probeGlDriver(wanted.rfind("opengles", 0) == 0));
}

}  // namespace velmora
