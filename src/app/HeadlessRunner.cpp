#include "app/HeadlessRunner.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/Dump.h"
#include "app/GameSession.h"
#include "app/ObjectLookup.h"
#include "art/FontTable.h"
#include "art/ScreenLook.h"
#include "art/SpriteArt.h"
#include "platform/headless/Script.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/VectorPath.h"

namespace velmora {

namespace {

class HeadlessRun {
  public:
    HeadlessRun(const HeadlessOptions& options, VectorPath vectorPath, std::ostream& out,
                std::unique_ptr<Fonts> fonts)
        : options_(options),
          vectorPath_(vectorPath),
          log_(out, [this] { return session_ ? session_->stage.frame() : 0; }),
          fonts_(std::move(fonts)) {
        // A game kept by an earlier run is asked about as the program starts: the script's
        // first answers are taken before it does, so that a script can answer that question.
        if (!options_.keepGame) startProgram();
    }

    // Runs one command; a failure is returned as the message to print.
    std::optional<std::string> run(const ScriptCommand& c);
    // The script is at its end: a program not started yet starts now.
    void end() {
        if (!session_) startProgram();
    }

  private:
    void startProgram();
    bool ended() const { return platform_->device().quitRequested(); }
    void frame(PointerFrame p);
    void frames(long long n);
    std::optional<std::string> click(const std::string& name);
    std::optional<std::string> until(const std::string& screen, long long limit);
    std::optional<std::string> screenshot(const std::string& file);
    // Draws the current frame off-screen; false when no off-screen renderer can be made.
    bool drawOffscreen();

    HeadlessOptions options_;
    VectorPath vectorPath_;
    EventLog log_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<HeadlessPlatformServices> platform_;
    // Read at the start, handed to the off-screen screen when the first frame is drawn.
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<Offscreen> offscreen_;
    std::deque<std::string> answers_;
    // For measuring only: with VELMORA_BENCH_DRAW set, every frame is drawn off-screen as
    // the window would draw it, so a benchmark of the headless run pays for the drawing.
    bool drawEveryFrame_ = std::getenv("VELMORA_BENCH_DRAW") != nullptr;
};

void HeadlessRun::startProgram() {
    if (platform_) answers_ = platform_->dialogs().takeAnswers();
    session_.reset();
    platform_ = std::make_unique<HeadlessPlatformServices>(log_, options_);
    // Within the limits: they were queued within them.
    for (const auto& a : answers_) (void)platform_->dialogs().queue(a);
    answers_.clear();
    session_ = std::make_unique<GameSession>(platform_->services());
    session_->answerAtOnce = [this](Dialogs& d) { platform_->answerOpen(d); };
    session_->stage.onScreenEntered = [this](const std::string& name) {
        log_.event("screen", {{"name", name}});
    };
    session_->start();
}

void HeadlessRun::frame(PointerFrame p) {
    session_->runFrame(p);
    if (drawEveryFrame_ && !ended()) drawOffscreen();
}

void HeadlessRun::frames(long long n) {
    for (long long i = 0; i < n && !ended(); ++i) frame({});
}

std::optional<std::string> HeadlessRun::click(const std::string& name) {
    Object* o = findByName(session_->stage, name);
    if (!o) {
        return "no object named \"" + shownInError(name) + "\" on the screen " +
               session_->stage.screen();
    }
    const double x = o->centreX(), y = o->centreY();
    frame({true, false, x, y});
    if (!ended()) frame({false, true, x, y});
    return std::nullopt;
}

std::optional<std::string> HeadlessRun::until(const std::string& screen, long long limit) {
    for (long long i = 0; session_->stage.screen() != screen; ++i) {
        if (i >= limit || ended()) {
            return "screen " + shownInError(screen) + " not reached within " +
                   std::to_string(limit) + " frames";
        }
        frame({});
    }
    return std::nullopt;
}

bool HeadlessRun::drawOffscreen() {
    if (!offscreen_) {
        offscreen_ =
            std::make_unique<Offscreen>(std::move(fonts_), paintSprite, spriteMetrics, vectorPath_);
    }
    if (!offscreen_->ok()) return false;
    SdlCanvas& canvas = offscreen_->canvas();
    canvas.beginFrame(backgroundOf(session_->stage.screen()));
    drawScreen(canvas, session_->stage);
    canvas.endFrame();
    offscreen_->present();
    return true;
}

std::optional<std::string> HeadlessRun::screenshot(const std::string& file) {
    // Refused before anything is drawn or written: nothing a script names is ever opened
    // unless it is a plain file or a new one.
    if (const std::string why = refusedPictureTarget(file); !why.empty()) {
        return "cannot write the screenshot " + shownInError(file) + ": " + why;
    }
    if (!drawOffscreen()) return "cannot draw off-screen: " + std::string(SDL_GetError());
    if (!offscreen_->savePng(file)) return "cannot write the screenshot " + shownInError(file);
    return std::nullopt;
}

std::optional<std::string> HeadlessRun::run(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    if (c.kind == K::Nothing) return std::nullopt;
    if (!session_) {
        if (c.kind == K::Answer) {
            answers_.push_back(c.text);
            return std::nullopt;
        }
        startProgram();
    }
    if (c.kind == K::Restart) {
        startProgram();
        return std::nullopt;
    }
    if (ended()) return "the program has ended; only restart can follow";
    switch (c.kind) {
        case K::Frames:
            frames(c.count);
            break;
        case K::Down:
            frame({true, false, c.x1, c.y1});
            break;
        case K::Up:
            frame({false, true, c.x1, c.y1});
            break;
        case K::Swipe:
            frame({true, false, c.x1, 360});
            if (!ended()) frame({false, true, c.x2, 360});
            break;
        case K::Click:
            return click(c.text);
        case K::Answer:
            if (!platform_->dialogs().queue(c.text)) {
                return "more than " + std::to_string(kMaxQueuedAnswers) + " answers or " +
                       std::to_string(kMaxQueuedAnswerBytes / (1024 * 1024)) +
                       " MiB of answers waiting for dialogs";
            }
            break;
        case K::Until:
            return until(c.text, c.count);
        case K::Dump:
            log_.rawEvent("dump", dumpFields(*session_));
            break;
        case K::Screenshot:
            return screenshot(c.text);
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace

int runHeadless(std::istream& script, const HeadlessOptions& options, std::ostream& out,
                std::ostream& err) {
    // For measuring each of the processor's vector paths on its own: VELMORA_VECTOR=plain
    // draws without the vector instructions that the processor has.
    const char* wanted = std::getenv("VELMORA_VECTOR");
    const auto vectorPath = chooseVectorPath(wanted);
    if (!vectorPath) {
        err << "VELMORA_VECTOR=" << wanted << ": not a path of this processor, which runs";
        for (const VectorPath p : vectorPaths()) err << " " << vectorPathName(p);
        err << "\n";
        return 2;
    }
    // The game's words are drawn in these fonts; without them no screenshot is the game.
    auto fonts = std::make_unique<Fonts>(options.fontDir, gameFonts());
    if (!fonts->unreadable().empty()) {
        err << "velmora: cannot open the font " << fonts->unreadable() << "\n";
        return 1;
    }
    std::string line;
    int lineNo = 0;
    try {
        HeadlessRun run(options, *vectorPath, out, std::move(fonts));
        for (;;) {
            const LineRead read = readScriptLine(script, line);
            if (read == LineRead::End) break;
            ++lineNo;
            if (read != LineRead::Line) {
                err << "script line " << lineNo << ": "
                    << (read == LineRead::TooLong
                            ? "longer than " + std::to_string(kMaxScriptLineBytes) + " bytes"
                            : std::string("cannot read the script"))
                    << "\n";
                return 2;
            }
            auto parsed = parseScriptLine(line);
            if (auto* e = std::get_if<ScriptError>(&parsed)) {
                err << "script line " << lineNo << ": " << e->message << "\n";
                return 2;
            }
            auto problem = run.run(std::get<ScriptCommand>(parsed));
            // Events that could not be written are a run that did not happen as told.
            if (!out) {
                err << "velmora: cannot write the output\n";
                return 1;
            }
            if (problem) {
                err << "script line " << lineNo << ": " << *problem << "\n";
                return 2;
            }
        }
        run.end();
    } catch (const UnansweredDialog& e) {
        err << "script line " << lineNo << ": " << e.what() << "\n";
        return 2;
    }
    if (!out.flush()) {
        err << "velmora: cannot write the output\n";
        return 1;
    }
    return 0;
}

}  // namespace velmora
