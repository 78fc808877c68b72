// Plays the real game in a real X window, as a player would: starts the program on an X
// server (Xvfb in the test run), clicks the menu's play button and the one-player button
// with X input events, types a name into the prompt, checks from captures of the window
// that the wheel screen is shown, checks that the game is kept when the window loses the
// focus, kills the window as a crash would and goes on with the kept game in a new one,
// stops the game with the back key (Escape) and its question, and closes the window
// expecting a clean exit.
//
// With "exact", the window (which draws into its own surface where there is no GPU, as on
// Xvfb) must show the headless menu frame pixel for pixel; otherwise (SDL's renderer) as
// near as its rounding allows.
//
// usage: velmora_window_play VELMORA_BINARY CAPTURE.png [exact]
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/GameSession.h"
#include "app/ObjectLookup.h"
#include "art/FontTable.h"
#include "art/ScreenLook.h"
#include "art/SpriteArt.h"
#include "platform/headless/EventLog.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/PngFile.h"

namespace {

using namespace std::chrono_literals;
using velmora::Color;

struct Point {
    double x, y;
};

int fail(const std::string& why) {
    std::cerr << "window play: " << why << "\n";
    return 1;
}

// The same game rehearsed headless on this build: where its buttons stand, so the clicks
// follow the layout wherever it moves, and how each screen must look, drawn by the same
// code that draws the window.
struct Rehearsal {
    Point play{}, onePlayer{};
    std::map<std::string, std::vector<Color>> looks;  // samples of each screen
    std::vector<Uint32> menu;                         // the whole menu frame, 0xRRGGBB
    std::string menuPng;                              // where it is written, to compare
    bool ok = false;
};

constexpr int kStep = 16;  // one sample every kStep game units in x and y

std::vector<Color> samplesOf(velmora::Offscreen& off, velmora::GameSession& session) {
    velmora::SdlCanvas& canvas = off.canvas();
    canvas.beginFrame(velmora::backgroundOf(session.stage.screen()));
    velmora::drawScreen(canvas, session.stage);
    canvas.endFrame();
    off.present();
    std::vector<Color> out;
    for (int y = kStep / 2; y < 720; y += kStep) {
        for (int x = kStep / 2; x < 1280; x += kStep) {
            const SDL_Color c = off.pixel(x, y);
            out.push_back({c.r, c.g, c.b, 255});
        }
    }
    return out;
}

Rehearsal rehearse(const std::string& menuPng) {
    Rehearsal r;
    r.menuPng = menuPng;
    std::ostringstream sink;
    velmora::HeadlessOptions options;
    options.dataDir = (std::filesystem::temp_directory_path() /
                       ("velmora-window-layout-" + std::to_string(getpid())))
                          .string();
    std::filesystem::remove_all(options.dataDir);
    // A window has no games service behind a sign-in, and its menu no button for one.
    options.gamesService = false;
    velmora::EventLog log(sink, [] { return 0LL; });
    velmora::HeadlessPlatformServices platform(log, options);
    velmora::GameSession session(platform.services());
    session.answerAtOnce = [&platform](velmora::Dialogs& d) { platform.answerOpen(d); };
    velmora::Offscreen off(VELMORA_FONT_DIR, velmora::gameFonts(), velmora::paintSprite,
                           velmora::spriteMetrics);
    if (!off.ok()) return r;
    const auto settle = [&](const char* screen) {
        for (int i = 0; i < 120 && session.stage.screen() != screen; ++i) session.runFrame({});
        for (int i = 0; i < 60; ++i) session.runFrame({});
        return session.stage.screen() == screen;
    };
    const auto tap = [&](Point p) {
        session.runFrame({true, false, p.x, p.y});
        session.runFrame({false, true, p.x, p.y});
    };
    session.start();
    if (!settle("menu")) return r;
    r.looks["menu"] = samplesOf(off, session);
    off.savePng(r.menuPng);
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const SDL_Color c = off.pixel(x, y);
            r.menu.push_back(static_cast<Uint32>(c.r << 16 | c.g << 8 | c.b));
        }
    }
    velmora::Object* play = velmora::findByName(session.stage, "BtnJogar");
    if (!play) return r;
    r.play = {play->centreX(), play->centreY()};
    tap(r.play);
    if (!settle("jogadores")) return r;
    r.looks["jogadores"] = samplesOf(off, session);
    velmora::Object* one = velmora::findByName(session.stage, "Btn1Jogador");
    if (!one) return r;
    r.onePlayer = {one->centreX(), one->centreY()};
    platform.dialogs().queue("Ana");
    tap(r.onePlayer);
    if (!settle("jogo")) return r;
    r.looks["jogo"] = samplesOf(off, session);
    // The back button (Escape here) asks to stop; yes leads to the game over, whose
    // buttons have slid in after a few seconds.
    velmora::Object* stop = velmora::findByName(session.stage, "BtnParar");
    if (!stop) return r;
    platform.dialogs().queue("yes");
    tap({stop->centreX(), stop->centreY()});
    if (!settle("game_over")) return r;
    for (int i = 0; i < 300; ++i) session.runFrame({});
    r.looks["game_over"] = samplesOf(off, session);
    r.ok = true;
    std::filesystem::remove_all(options.dataDir);
    return r;
}

Window findWindow(Display* d, Window w, const char* title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = std::string(name) == title;
        XFree(name);
        if (match) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        found = findWindow(d, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

struct Geometry {
    int rootX = 0, rootY = 0;
    unsigned width = 0, height = 0;
};

Geometry geometryOf(Display* d, Window w) {
    Geometry g;
    Window root, child;
    int x, y;
    unsigned border, depth;
    XGetGeometry(d, w, &root, &x, &y, &g.width, &g.height, &border, &depth);
    XTranslateCoordinates(d, w, root, 0, 0, &g.rootX, &g.rootY, &child);
    return g;
}

// The game screen is letterboxed into the window: the same mapping the game uses.
Point toRoot(const Geometry& g, Point game) {
    const double scale = std::min(g.width / 1280.0, g.height / 720.0);
    const double left = (g.width - 1280.0 * scale) / 2, top = (g.height - 720.0 * scale) / 2;
    return {g.rootX + left + game.x * scale, g.rootY + top + game.y * scale};
}

void click(Display* d, const Geometry& g, Point game) {
    const Point p = toRoot(g, game);
    XTestFakeMotionEvent(d, -1, static_cast<int>(p.x), static_cast<int>(p.y), 0);
    XFlush(d);
    std::this_thread::sleep_for(100ms);
    XTestFakeButtonEvent(d, 1, True, 0);
    XFlush(d);
    std::this_thread::sleep_for(100ms);
    XTestFakeButtonEvent(d, 1, False, 0);
    XFlush(d);
}

void key(Display* d, KeySym sym, bool shift) {
    const KeyCode shiftCode = XKeysymToKeycode(d, XK_Shift_L);
    const KeyCode code = XKeysymToKeycode(d, sym);
    if (shift) XTestFakeKeyEvent(d, shiftCode, True, 0);
    XTestFakeKeyEvent(d, code, True, 0);
    XTestFakeKeyEvent(d, code, False, 0);
    if (shift) XTestFakeKeyEvent(d, shiftCode, False, 0);
    XFlush(d);
    std::this_thread::sleep_for(60ms);
}

void type(Display* d, const std::string& text) {
    for (char c : text) {
        const bool upper = c >= 'A' && c <= 'Z';
        key(d,
            XStringToKeysym(std::string(1, upper ? static_cast<char>(c - 'A' + 'a') : c).c_str()),
            upper);
    }
}

struct Capture {
    SDL_Surface* surface = nullptr;
    ~Capture() {
        if (surface) SDL_FreeSurface(surface);
    }
};

// The window's pixels, as the player sees them.
bool capture(Display* d, Window w, const Geometry& g, Capture& out) {
    XImage* image = XGetImage(d, w, 0, 0, g.width, g.height, AllPlanes, ZPixmap);
    if (!image) return false;
    out.surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(g.width), static_cast<int>(g.height), 32, SDL_PIXELFORMAT_RGB888);
    for (unsigned y = 0; y < g.height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out.surface->pixels) +
                                              y * static_cast<unsigned>(out.surface->pitch));
        for (unsigned x = 0; x < g.width; ++x) {
            const unsigned long p = XGetPixel(image, static_cast<int>(x), static_cast<int>(y));
            row[x] = static_cast<Uint32>(p & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return true;
}

Color pixelAt(const Capture& c, const Geometry& g, Point game) {
    const Point p = toRoot(g, game);
    const int x = static_cast<int>(p.x) - g.rootX, y = static_cast<int>(p.y) - g.rootY;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(c.surface->pixels) +
                                                      y * c.surface->pitch);
    const Uint32 v = row[x];
    return {static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), 255};
}

bool near(Color a, Color b) {
    return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
}

// Share of the samples of a screen's look that the window shows in the same colour.
double likeness(const Capture& c, const Geometry& g, const std::vector<Color>& look) {
    int hits = 0, i = 0;
    for (int y = kStep / 2; y < 720; y += kStep) {
        for (int x = kStep / 2; x < 1280; x += kStep) {
            if (near(pixelAt(c, g, {static_cast<double>(x), static_cast<double>(y)}),
                     look[static_cast<std::size_t>(i++)]))
                ++hits;
        }
    }
    return static_cast<double>(hits) / i;
}

// How many pixels of a 1280 x 720 capture differ from the frame by more than tolerance in
// a channel.
int pixelsOff(const Capture& c, const std::vector<Uint32>& frame, int tolerance) {
    int off = 0;
    for (int y = 0; y < 720; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(c.surface->pixels) + y * c.surface->pitch);
        for (int x = 0; x < 1280; ++x) {
            const Uint32 a = row[x], b = frame[static_cast<std::size_t>(y * 1280 + x)];
            for (int shift = 0; shift < 24; shift += 8) {
                const int gap =
                    static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
                if (std::abs(gap) > tolerance) {
                    ++off;
                    break;
                }
            }
        }
    }
    return off;
}

bool waitExit(pid_t child, int& status, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(child, &status, WNOHANG) == child) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

void closeWindow(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", True);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

// The game started on the data folder, in a process of its own.
pid_t startGame(const char* binary, const std::filesystem::path& data) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // In a sanitizer build the X and message-bus libraries keep memory until the process
        // ends, reachable only through frames the fast unwinder cannot follow; the game's own
        // leaks are found by the headless tests, which run the same code without them.
        if (const char* asan = getenv("ASAN_OPTIONS")) {
            setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
        }
        execl(binary, binary, "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

Window openedWindow(Display* d) {
    Window w = 0;
    for (int i = 0; i < 200 && !w; ++i) {
        std::this_thread::sleep_for(50ms);
        w = findWindow(d, DefaultRootWindow(d), "Velmora");
    }
    return w;
}

// Waits until the X server has taken away the window of a game that was killed: until then
// a lookup would find it, and the new game's window may even come with its number.
void waitGone(Display* d, Window w) {
    for (int i = 0; i < 100; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(d, w, &attributes)) return;
        std::this_thread::sleep_for(50ms);
    }
}

// A window that vanishes between a lookup and a query (the killed game's, taken away by
// the X server in its own time) is an error Xlib would end the test for; the lookups
// already take such a window as not found.
int ignoreVanishedWindows(Display* d, XErrorEvent* e) {
    if (e->error_code == BadWindow) return 0;
    char text[256] = {};
    XGetErrorText(d, e->error_code, text, sizeof text);
    std::cerr << "window play: X error " << text << "\n";
    return 0;
}

// Waits a few seconds for the kept game's file to be there, or to be gone.
bool keptFileIs(const std::filesystem::path& file, bool there) {
    for (int i = 0; i < 100; ++i) {
        if (std::filesystem::exists(file) == there) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

int play(Display* d, pid_t& child, const char* binary, const std::filesystem::path& data,
         const std::string& capturePath, bool exact) {
    const Rehearsal rehearsal = rehearse(capturePath + ".headless-menu.png");
    if (!rehearsal.ok) return fail("the headless rehearsal did not reach the wheel screen");

    Window w = openedWindow(d);
    if (!w) return fail("the game's window did not open");
    Geometry g = geometryOf(d, w);
    const Geometry opened = g;

    // Each step waits until the window shows the screen it leads to, so a slow start (a
    // sanitizer build, a busy machine) cannot swallow a click.
    Capture shot;
    const auto waitFor = [&](const char* screen) {
        for (int i = 0; i < 120; ++i) {
            std::this_thread::sleep_for(125ms);
            if (shot.surface) SDL_FreeSurface(shot.surface), shot.surface = nullptr;
            if (!capture(d, w, g, shot)) return false;
            if (likeness(shot, g, rehearsal.looks.at(screen)) > 0.95) return true;
        }
        return false;
    };
    // A dialog dims the screen under it: the window no longer looks like the screen.
    const auto waitForDialogOver = [&](const char* screen) {
        for (int i = 0; i < 120; ++i) {
            std::this_thread::sleep_for(125ms);
            if (shot.surface) SDL_FreeSurface(shot.surface), shot.surface = nullptr;
            if (!capture(d, w, g, shot)) return false;
            if (likeness(shot, g, rehearsal.looks.at(screen)) < 0.5) return true;
        }
        return false;
    };
    const auto failWith = [&](const std::string& why) {
        if (shot.surface) velmora::writePng(shot.surface, capturePath.c_str());
        return fail(why + "; see " + capturePath);
    };
    if (!waitFor("menu")) return failWith("the menu is not shown");
    // At the game's own size the window shows the headless frame: exactly, drawn by the
    // same canvas; through a GPU, but for a few pixels rounded otherwise.
    const auto showsHeadlessMenu = [&](const char* when) -> std::string {
        if (g.width != 1280 || g.height != 720) return "";
        const int off = pixelsOff(shot, rehearsal.menu, exact ? 0 : 12);
        const int allowed = exact ? 0 : 1280 * 720 / 100;
        if (off <= allowed) return "";
        return std::to_string(off) + " pixels of the menu differ from the headless frame " + when +
               " (" + rehearsal.menuPng + ")";
    };
    if (const std::string why = showsHeadlessMenu("at the start"); !why.empty()) {
        return failWith(why);
    }
    // Fullscreen and back from a small window: the whole game shows, letterboxed, each
    // time, also where no window manager takes the window to the whole screen.
    XResizeWindow(d, w, 800, 450);
    XFlush(d);
    std::this_thread::sleep_for(500ms);
    for (const char* when : {"in fullscreen", "back in the window"}) {
        key(d, XK_F11, false);
        std::this_thread::sleep_for(700ms);
        g = geometryOf(d, w);
        if (!waitFor("menu")) return failWith(std::string("the whole menu is not shown ") + when);
    }
    if (g.width != 800 || g.height != 450) return failWith("the window did not come back");
    XResizeWindow(d, w, opened.width, opened.height);
    XFlush(d);
    std::this_thread::sleep_for(500ms);
    g = geometryOf(d, w);
    if (!waitFor("menu")) return failWith("the menu is not shown at the window's first size");
    if (const std::string why = showsHeadlessMenu("after the resizes"); !why.empty()) {
        return failWith(why);
    }
    click(d, g, rehearsal.play);
    if (!waitFor("jogadores")) return failWith("the players screen is not shown");
    click(d, g, rehearsal.onePlayer);
    if (!waitForDialogOver("jogadores")) return failWith("the name prompt did not open");
    type(d, "Ana");
    key(d, XK_Return, false);
    if (!waitFor("jogo")) return failWith("the wheel screen is not shown");
    velmora::writePng(shot.surface, capturePath.c_str());

    // The game in progress is kept at the wheel's entry, and again when the window loses
    // the focus: taken away, the file comes back when another window takes the focus.
    const auto kept = data / "jogo_salvo.ini";
    if (!keptFileIs(kept, true)) return failWith("the wheel's entry kept no game");
    XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
    XFlush(d);
    std::this_thread::sleep_for(400ms);
    std::filesystem::remove(kept);
    XSetInputFocus(d, DefaultRootWindow(d), RevertToPointerRoot, CurrentTime);
    XFlush(d);
    if (!keptFileIs(kept, true)) return failWith("losing the focus kept no game");

    // The window crashes; started again, the menu asks to go on, and Enter goes on.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    waitGone(d, w);
    child = startGame(binary, data);
    w = openedWindow(d);
    if (!w) return fail("the game's window did not open again");
    g = geometryOf(d, w);
    if (!waitForDialogOver("menu")) return failWith("no question about the kept game");
    XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
    XFlush(d);
    key(d, XK_Return, false);
    if (!waitFor("jogo")) return failWith("the kept game's wheel is not shown");
    key(d, XK_Escape, false);
    if (!waitForDialogOver("jogo")) return failWith("the stop question did not open");
    key(d, XK_Return, false);
    if (!waitFor("game_over")) return failWith("the back button did not lead to the game over");
    if (!keptFileIs(kept, false)) return failWith("the game over left its kept game");

    closeWindow(d, w);
    int status = 0;
    if (!waitExit(child, status, 5000ms)) return fail("closing the window did not end the game");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return fail("the game ended badly");
    std::cout << "window play: went fullscreen and back, reached the wheel screen, kept the "
                 "game on focus loss, went on with it after a crash, stopped with the back "
                 "button and closed cleanly\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "exact")) {
        return fail("usage: velmora_window_play VELMORA_BINARY CAPTURE.png [exact]");
    }
    const bool exact = argc == 4;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return fail("no X display");
    XSetErrorHandler(ignoreVanishedWindows);
    int ev, er, major, minor;
    if (!XTestQueryExtension(d, &ev, &er, &major, &minor)) return fail("no XTest extension");

    const auto data = std::filesystem::temp_directory_path() /
                      ("velmora-window-play-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    pid_t child = startGame(argv[1], data);
    const int result = play(d, child, argv[1], data, argv[2], exact);
    if (result != 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(d);
    std::filesystem::remove_all(data);
    return result;
}
