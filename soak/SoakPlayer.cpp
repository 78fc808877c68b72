/*
 * Drives the real game at random through headless services and throws as soon as a promise fails.
 * run() starts the program and calls act() until enough games have ended; act() picks a move for
 * the current screen and sends pointer frames, and frame() runs check() after each unless the game
 * asked to quit. Dialog callbacks and ModelScores record what the files must hold, and
 * endOfGameChecks() reads them back. The choices share one seeded generator, so adding or
 * reordering a draw changes what follows for a given seed.
 */
#include "SoakPlayer.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <streambuf>
#include <vector>

#include "Invariants.h"
#include "app/GameSession.h"
#include "art/FontTable.h"
#include "art/ScreenLook.h"
#include "art/SpriteArt.h"
#include "board/Tecla.h"
#include "core/ScreenNames.h"
#include "core/Text.h"
#include "platform/NameText.h"
#include "platform/Utf8.h"
#include "platform/files/IniFileStore.h"
#include "platform/files/ScoreFile.h"
#include "platform/headless/EventLog.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/sdl/Offscreen.h"
#include "support/FrameDifference.h"
#include "wordbank/Bank.h"
#include "wordbank/SettingsFile.h"

namespace velmora::soak {

namespace {

namespace fs = std::filesystem;

// A screen shown this long without any change is a game that hangs: every screen of the
// game moves on after a few hundred frames of play.
constexpr long long kStuckFrames = 20000;
// One-player games go on as long as the player finds the words; past this round the soak
// player stops the game itself so that the soak plays many games rather than one long one.
constexpr int kLastRoundPlayed = 12;

// Thrown when the game breaks a promise. It leaves through whatever game code is running and ends
// the soak in runSoak(), which catches any std::exception, so an error thrown by the game itself
// counts as a failure too.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The event lines of the headless services are not needed here.
class Discard : public std::streambuf {
  protected:
    // Both overrides report full success, since a short count from xsputn would put the stream
    // that writes here into a failed state.
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Names a player may type, hostile ones first among them: line breaks and INI syntax that
// could reach the settings file, controls, broken UTF-8, very long ones.
const std::vector<std::string>& namesToType() {
    // The name with a zero byte is built with its length, as a plain literal would end at the "a".
    // The literal before "abc" is split because a hex escape takes in every hex digit that
    // follows, and a, b and c are hex digits.
    static const std::vector<std::string> names = {
        "",
        "   ",
        "Ana",
        "Zé",
        "JOÃO PEDRO",
        "\"",
        "\"Bia\"",
        "  \"q\"  ",
        "[Settings]",
        "[Nomes]\n1 = X",
        "1 = CASA|Casa|1",
        "a\nb",
        "x\r\n[Settings]\r\n1=",
        "\t\t",
        std::string("a\0b", 3),
        "\x01\x02\x7F",
        "\xFF\xFE\xFD",
        "\xC3",
        "\xE2\x80\xAE"
        "abc",
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
        "; comentário",
        "# x",
        "=",
        "|",
        "Jogador|1|2",
        std::string(20, 'x'),
        std::string(600, 'y'),
        "ÁÉÍÓÚÂÊÔÃÕÇ áéíóú",
        "%s%n%x",
        "../../etc/passwd",
        "\\",
        "\xC2\x85next",
        "\xE2\x80\x8F\xE2\x81\xA6",
    };
    return names;
}

// Only feeds the hostileNames figure; no check depends on it. Blanks count as hostile here, the
// empty name does not.
bool hostile(const std::string& name) {
    return name != "Ana" && name != "Zé" && name != "JOÃO PEDRO" && !name.empty();
}

// The cleaning and cut the players screen gives a typed name, as the file must then hold.
// What the fonts cannot draw (the emoji) goes before the cut; a name of blanks is none.
std::optional<std::string> keptName(const std::string& typed) {
    // Collects the characters that drawnInName() accepts, so a name made only of others ends up
    // empty and gives nullopt. The twenty x's of namesToType() come out as fifteen.
    std::string drawn;
    utf8::eachCharacter(text::sanitize(typed), [&](std::string_view ch, const utf8::Decoded& d) {
        if (drawnInName(d.code)) drawn += ch;
    });
    if (drawn.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    return text::left(drawn, 15);
}

// Answers every dialog at once, as a player who always answers would.
class SoakDialogs {
  public:
    // Both callbacks must be set before the first dialog opens, because calling an empty
    // std::function throws. SoakRun sets them in its constructor.
    std::function<bool(const std::string&)> onQuestion;
    std::function<std::string(const std::string&, const std::string&)> onPrompt;
    long long messages = 0;

    void answerOpen(Dialogs& dialogs) {
        const DialogRequest* open = dialogs.open();
        if (!open) return;
        // Works on a copy, so the text and the proposed answer do not depend on the open request
        // while dialogs.answer() deals with it.
        const DialogRequest r = *open;
        switch (r.kind) {
            case DialogKind::Message:
                ++messages;
                dialogs.answer({true, {}});
                break;
            case DialogKind::Question:
                dialogs.answer({onQuestion(r.text), {}});
                break;
            case DialogKind::Prompt:
                dialogs.answer({true, onPrompt(r.text, r.defaultAnswer)});
                break;
        }
    }
};

// The score table as the game sees it, with a model of what the file must hold after
// each save beside it.
class ModelScores : public ScoreTable {
  public:
    // Points into the current platform, so startProgram() must set it again whenever it builds a
    // new one. The model beside it is kept across restarts.
    ScoreTable* inner = nullptr;
    // Sorted from highest to lowest score, with ten slots at most. It starts empty, so the soak
    // expects a data folder without earlier scores.
    std::vector<ScoreSlot> model;
    long long saves = 0;

    ScoreAddResult add(const std::string& name, long long score) override {
        const ScoreAddResult result = inner->add(name, score);
        // Predicts the answer of the real table: the score must be above zero, and a full table
        // takes only a score above its last one. With ten slots ending in 40, a 40 is refused and
        // a 41 enters.
        const bool enters = score > 0 && (model.size() < 10 || score > model.back().score);
        if (enters != (result == ScoreAddResult::Entered)) {
            throw Broken("a save of " + std::to_string(score) + " was " +
                         (enters ? "refused" : "taken") + " by the table");
        }
        if (enters) {
            // The search stops at the first strictly lower score, so a tie goes below the scores
            // already there. Adding 30 to 50, 30, 10 puts the new slot third, just before the 10.
            const auto place =
                std::find_if(model.begin(), model.end(),
                             [score](const ScoreSlot& s) { return s.score < score; });
            model.insert(place, ScoreSlot{keptNome(name), score});
            if (model.size() > 10) model.resize(10);
            ++saves;
        }
        return result;
    }
    ScoreSlot slot(int i) override { return inner->slot(i); }
    void reread() override { inner->reread(); }
};

class SoakRun {
  public:
    // The dialog callbacks capture this, so the object must stay where it was built.
    SoakRun(const SoakOptions& options, fs::path folder)
        : options_(options), folder_(std::move(folder)), random_(options.seed), sink_(&discard_) {
        dialogs_.onQuestion = [this](const std::string& text) { return answerQuestion(text); };
        dialogs_.onPrompt = [this](const std::string& text, const std::string& proposed) {
            return typeName(text, proposed);
        };
    }

    SoakFigures run() {
        startProgram();
        while (figures_.games < options_.games) act();
        endOfGameChecks();
        figures_.saves = scores_.saves;
        return figures_;
    }

    std::string where() const {
        // figures_.games counts finished games, so the one in play is the next number. The session
        // is null when start-up failed before building it, hence the test below.
        std::string at = "game " + std::to_string(figures_.games + 1) + ", frame " +
                         std::to_string(figures_.frames);
        if (session_) at += ", screen " + session_->stage.screen();
        return at;
    }

  private:
    // --- the program ---

    void startProgram() {
        // The session goes before the platform whose services it uses, and the platform before the
        // log it writes to, which is replaced further down. Nothing may refer to headless_ while
        // it is rewritten.
        session_.reset();
        platform_.reset();
        // The headless services keep a reference to their options: they live here.
        headless_ = HeadlessOptions{};
        headless_.dataDir = folder_.string();
        // The seed and the odds below are drawn anew at each start: one start in four is Desktop,
        // two in three have a network, three in four the games service, and half throw at random.
        headless_.seed = random_();
        headless_.platform = pick(4) == 0 ? HeadlessPlatform::Desktop : HeadlessPlatform::Android;
        headless_.network = pick(3) != 0;
        headless_.gamesService = pick(4) != 0;
        headless_.randomThrows = pick(2) == 0;
        log_ = std::make_unique<EventLog>(sink_, [this] { return figures_.frames; });
        platform_ = std::make_unique<HeadlessPlatformServices>(*log_, headless_);
        const Services& base = platform_->services();
        scores_.inner = &base.scores;
        // Copies the platform's services one by one to put scores_ in place of the real table. The
        // list is positional, so it must follow the order of the fields in Services.
        services_ = std::make_unique<Services>(
            Services{base.dialogs, base.audio, base.random, base.settings, scores_, base.device,
                     base.playGames, base.adverts, base.analytics, base.throws, base.keeper});
        session_ = std::make_unique<GameSession>(*services_);
        session_->answerAtOnce = [this](Dialogs& d) { dialogs_.answerOpen(d); };
        session_->start();
        screenSince_ = figures_.frames;
        // Set before check(), so that the first screen is not taken for a change of screen and
        // handed to entered().
        shown_ = session_->stage.screen();
        check();
        if (shown_ != screen::menu) throw Broken("start-up did not open the menu");
        // nome1_ and nome2_ outlive the old session, so after a restart this shows that the names
        // really came back from disk.
        expect(session_->state.gNome1 == nome1_ && session_->state.gNome2 == nome2_,
               "the names loaded at start-up are the names saved");
    }

    void restart() {
        ++figures_.restarts;
        // A quit in the middle of a game counts as the end of that game. The files are then
        // checked before the new program gets a chance to write to them.
        if (inGame_) endGame();
        endOfGameChecks();
        startProgram();
    }

    // --- frames ---

    void frame(const PointerFrame& pointer) {
        session_->runFrame(pointer);
        ++figures_.frames;
        // The first test also keeps a zero out of the modulo. With drawEvery 10 and compareEvery
        // 3, every tenth frame is drawn and frames 30, 60 and 90 are compared.
        if (options_.drawEvery > 0 && figures_.frames % options_.drawEvery == 0) draw();
        // After a quit the invariants are not checked; the input helpers stop sending frames and
        // act() restarts the program.
        if (platform_->device().quitRequested()) return;
        check();
    }

    void check() {
        GameState& g = session_->state;
        // Comes before the bookkeeping below, so a broken state is reported before entered() acts
        // on it.
        if (auto broken = brokenInvariant(g, session_->stage, scores_)) throw Broken(*broken);
        const std::string& now = session_->stage.screen();
        if (now != shown_) {
            entered(shown_, now);
            shown_ = now;
            screenSince_ = figures_.frames;
        } else if (figures_.frames - screenSince_ > kStuckFrames) {
            throw Broken("no change of screen in " + std::to_string(kStuckFrames) + " frames");
        }
        // Runs after entered(), which has just reset highest_ for a new game or cleared inGame_
        // for a finished one, so a round is not credited to the wrong game.
        if (inGame_) highest_ = std::max(highest_, static_cast<long long>(g.gRodada));
    }

    void entered(const std::string& from, const std::string& to) {
        // Only this step starts a game. Coming back to jogo from another screen, as between
        // rounds, must not count a second one.
        if (from == screen::jogadores && to == screen::jogo) {
            inGame_ = true;
            highest_ = 0;
            // Some players know the words: their games reach the rounds of two words and
            // of one.
            expert_ = chance(30);
            if (session_->state.gJogadores == 1) {
                ++figures_.onePlayer;
            } else {
                ++figures_.twoPlayers;
            }
        }
        // The menu can also be reached with no game in play, from the score table for instance,
        // and then there is nothing to count.
        if (to == screen::menu && inGame_) {
            endGame();
            endOfGameChecks();
        }
    }

    void endGame() {
        inGame_ = false;
        ++figures_.games;
        // highest_ starts at 0 and a game that stays there still counts as one round; one that
        // reached 3 adds four.
        figures_.rounds += highest_ + 1;
        figures_.highestRound = std::max(figures_.highestRound, highest_);
    }

    void draw() {
        // Both screens are made when first needed and kept across restarts, so a soak that draws
        // nothing does not load them.
        if (!offscreen_) {
            offscreen_ = std::make_unique<Offscreen>(VELMORA_FONT_DIR, gameFonts(), paintSprite,
                                                     spriteMetrics);
        }
        if (!offscreen_->ok()) throw Broken("cannot draw off-screen");
        drawOn(*offscreen_);
        ++figures_.drawn;
        if (options_.compareEvery <= 0 || figures_.drawn % options_.compareEvery != 0) return;
        if (!whole_) {
            whole_ = std::make_unique<Offscreen>(VELMORA_FONT_DIR, gameFonts(), paintSprite,
                                                 spriteMetrics);
            whole_->canvas().drawWholeFrames(true);
        }
        if (!whole_->ok()) throw Broken("cannot draw off-screen");
        // Draws the same stage with no game frame in between, so any difference comes from the
        // drawing and not from the game moving on.
        drawOn(*whole_);
        ++figures_.compared;
        const auto apart = testing::frameDifference(*offscreen_->surface(), *whole_->surface());
        if (auto at = apart.first) {
            throw Broken("the frame drawn in parts differs from the frame drawn whole at " +
                         std::to_string(at->x) + "," + std::to_string(at->y));
        }
    }

    void drawOn(Offscreen& screen) {
        SdlCanvas& canvas = screen.canvas();
        canvas.beginFrame(backgroundOf(session_->stage.screen()));
        drawScreen(canvas, session_->stage);
        canvas.endFrame();
        screen.present();
    }

    // What a game leaves on disk: the names and scores saved, and the whole bank.
    void endOfGameChecks() {
        // Opens the folder afresh instead of asking the session, so the comparison is with what is
        // on disk and not with what the game holds in memory.
        IniFileStore store(folder_);
        GameState loaded;
        loadNames(store, loaded);
        expect(loaded.gNome1 == nome1_ && loaded.gNome2 == nome2_,
               "the settings file holds the names last saved");
        auto file = store.open(kSettingsFile);
        for (const auto& category : bankCategories()) {
            for (int key = category.firstKey; key <= category.lastKey(); ++key) {
                expect(file->read(kBankSection, std::to_string(key), "") == seededEntry(key),
                       "bank entry " + std::to_string(key) + " is still the seeded one");
            }
        }
        ScoreFile table(folder_);
        for (int i = 1; i <= 10; ++i) {
            // Slots count from 1 and the model from 0, so slot 3 is compared with model[2]. Slots
            // past the end of the model must equal a default ScoreSlot.
            const ScoreSlot want =
                i <= static_cast<int>(scores_.model.size()) ? scores_.model[i - 1] : ScoreSlot{};
            const ScoreSlot got = table.slot(i);
            expect(got.name == want.name && got.score == want.score,
                   "score slot " + std::to_string(i) + " holds what was saved");
        }
    }

    static void expect(bool holds, const std::string& promise) {
        if (!holds) throw Broken(promise);
    }

    // --- input ---

    int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    // Stops early on a quit, so a caller may idle after any click without testing for the end
    // itself.
    void idle(int n) {
        for (int i = 0; i < n && !ended(); ++i) frame({});
    }
    // A touch takes two frames, one down and one up; the second is left out when the first already
    // ended the program.
    void press(double x, double y) {
        frame({true, false, x, y});
        if (!ended()) frame({false, true, x, y});
    }
    // True means that the object was found and touched, not that the game reacted to it. Callers
    // use false to idle a frame instead.
    bool click(const std::string& name) {
        Object* o = session_->stage.find(name);
        if (!o) return false;
        press(o->centreX(), o->centreY());
        return true;
    }
    bool ended() const { return platform_->device().quitRequested(); }

    void act() {
        // A copy, because the frames sent below can change the screen.
        const std::string now = session_->stage.screen();
        if (chance(3)) {
            poke();
        } else if (now == screen::menu) {
            onMenu();
        } else if (now == screen::jogadores) {
            onJogadores();
        } else if (now == screen::jogo) {
            onJogo();
        } else if (now == screen::responder) {
            onResponder();
        } else if (now == screen::gameOver) {
            onGameOver();
        } else if (now == screen::placarLocal) {
            // The idle frame matters when the button is missing: with no frames at all the stuck
            // check in check() could not trip, and run() would loop for ever.
            if (!click("BtnMenu")) idle(1);
            idle(pick(20));
        } else {
            idle(1);
        }
        if (ended()) restart();
    }

    // A stray touch anywhere, or half of one.
    void poke() {
        ++figures_.pokes;
        // x runs from -60 to 1339 and y from -60 to 779, so some touches have negative
        // coordinates. The half touches leave a press without its release, or the reverse, for the
        // next move to meet.
        const double x = pick(1400) - 60, y = pick(840) - 60;
        switch (pick(3)) {
            case 0:
                press(x, y);
                break;
            case 1:
                frame({true, false, x, y});
                break;
            default:
                frame({false, true, x, y});
                break;
        }
    }

    void onMenu() {
        // Out of 100 rolls, 75 play, 7 open the scores, 13 switch the sound, 3 open the games
        // service and 2 try to quit.
        const int roll = pick(100);
        if (roll < 75) {
            click("BtnJogar");
        } else if (roll < 82) {
            click("BtnPlacar");
        } else if (roll < 95) {
            if (click("Som")) ++figures_.sounds;
        } else if (roll < 98) {
            click("BtnGoogleServices");
        } else {
            // Raised only around this click, so answerQuestion() refuses the quit question when a
            // stray touch brought it up. The question must therefore be answered within the two
            // frames of the press.
            quitting_ = true;
            click("BtnSair");
            quitting_ = false;
        }
        idle(pick(10));
    }

    void onJogadores() {
        click(chance(50) ? "Btn1Jogador" : "Btn2Jogadores");
        idle(pick(5));
    }

    void onJogo() {
        GameState& g = session_->state;
        // Two-player games have no round limit here and stop early only by the one-in-a-hundred
        // chance.
        if ((g.gJogadores == 1 && g.gRodada > kLastRoundPlayed) || chance(1)) {
            stop();
            return;
        }
        // Most swipes throw the wheel hard to the left, as a player does; some are feeble,
        // backwards or far off the screen.
        double from = 700 + pick(500), to = pick(500);
        if (chance(10)) std::swap(from, to);
        // A swipe of -1, 0 or 1 in width, close to a plain tap.
        if (chance(5)) to = from + pick(3) - 1;
        // The comma joins two assignments under the same if: from becomes 0, -100000 or -200000,
        // and to becomes 1e9.
        if (chance(3)) from = -100000.0 * pick(3), to = 1e9;
        ++figures_.swipes;
        frame({true, false, from, 360});
        if (!ended()) frame({false, true, to, 360});
        idle(pick(300));
    }

    void onResponder() {
        GameState& g = session_->state;
        if (chance(1)) {
            stop();
            return;
        }
        // The button is looked up last, so the chance is drawn whether or not it is there. An
        // expert tries 40 times in 100, others 15.
        if (!g.gRespondeTudo && chance(expert_ ? 40 : 15) && session_->stage.find("BtnResponder")) {
            ++figures_.answerAll;
            click("BtnResponder");
            idle(pick(3));
            return;
        }
        pressKey(chooseLetter(g));
        idle(pick(g.gRespondeTudo ? 5 : 40));
    }

    // Usually a letter still hidden, sometimes any letter at all.
    std::string chooseLetter(GameState& g) {
        // How often the letter is chosen with knowledge: when answering all, 100 in 100 for an
        // expert and 85 for others; otherwise 97 and 60.
        const bool smart = chance(g.gRespondeTudo ? (expert_ ? 100 : 85) : (expert_ ? 97 : 60));
        if (smart && g.gRespondeTudo && !g.gListaRespostaPosicoes.empty()) {
            // The front entry reads "row|column", with the row counted from 1 and the column from
            // 0: "2|3" means gListaResposta[1][3]. A row below 1 fails its test, and a negative
            // column turns into a huge index that fails the size test. Anything unusable falls
            // through to the general choice below.
            const TextList cell = Split(g.gListaRespostaPosicoes.front(), "|", false);
            if (cell.size() == 2) {
                const int row = std::atoi(cell[0].c_str());
                const std::size_t column = static_cast<std::size_t>(std::atoi(cell[1].c_str()));
                const std::size_t answer = static_cast<std::size_t>(row - 1);
                if (row >= 1 && answer < g.gListaResposta.size()) {
                    const std::string& a = g.gListaResposta[answer];
                    if (column < a.size() && a[column] >= 'A' && a[column] <= 'Z') {
                        return std::string(1, static_cast<char>(a[column] - 'A' + 'a'));
                    }
                }
            }
        }
        if (smart) {
            // Capitals in the answers are taken as still hidden, and repeats are kept, so frequent
            // letters are likelier. For "CAsA" the list is "caa", and "a" is picked two times in
            // three.
            std::string hidden;
            for (const auto& a : g.gListaResposta) {
                for (const char c : a) {
                    if (c >= 'A' && c <= 'Z') hidden += static_cast<char>(c - 'A' + 'a');
                }
            }
            if (!hidden.empty())
                return std::string(
                    1, hidden[static_cast<std::size_t>(pick(static_cast<int>(hidden.size())))]);
        }
        return std::string(1, static_cast<char>('a' + pick(26)));
    }

    void pressKey(const std::string& letter) {
        Tecla* key = findTecla(session_->stage, letter);
        if (!key) {
            idle(1);
            return;
        }
        ++figures_.keys;
        press(key->centreX(), key->centreY());
    }

    void onGameOver() {
        if (chance(30) && session_->stage.find("BtnSalvar")) click("BtnSalvar");
        if (!click("BtnMenu")) idle(1);
        idle(pick(30));
    }

    void stop() {
        if (!click("BtnParar")) {
            idle(1);
            return;
        }
        ++figures_.stops;
        idle(pick(3));
    }

    // --- dialogs ---

    bool answerQuestion(const std::string& text) {
        if (text == "Quer mesmo sair?") return quitting_ && chance(60);
        return chance(75);
    }

    // Gives the game the raw text and works out separately, with keptName(), which name the
    // settings file must hold afterwards.
    std::string typeName(const std::string& text, const std::string& proposed) {
        ++figures_.names;
        std::string typed;
        // Of 100 names about 15 are the proposed one, 21 random bytes (a quarter of the other 85)
        // and 64 from the list.
        if (chance(15)) {
            typed = proposed;
        } else if (chance(25)) {
            typed = randomText();
        } else {
            const auto& names = namesToType();
            typed = names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))];
        }
        if (hostile(typed)) ++figures_.hostileNames;
        const auto kept = keptName(typed);
        if (text == "Qual o seu nome ?") {
            // An unusable answer to this prompt leaves the earlier name in place, whereas the two
            // prompts below fall back to a default name.
            if (kept) nome1_ = *kept;
        } else if (text == "Qual o nome do jogador 1 ?") {
            nome1_ = kept.value_or("Jogador 1");
        } else if (text == "Qual o nome do jogador 2 ?") {
            nome2_ = kept.value_or("Jogador 2");
        } else {
            // A prompt with other wording has no rule for what must be saved, so the soak stops
            // rather than guess.
            throw Broken("a prompt the soak does not know: " + text);
        }
        return typed;
    }

    // Bytes of every kind: letters, accents, blanks, controls, broken sequences.
    std::string randomText() {
        static const std::vector<std::string> pieces = {
            "a",  "Z",    " ",    "ç",    "Ã",    "é",    "\n",   "\r",
            "\t", "\x00", "\x1B", "\x7F", "\xC3", "\x80", "\xFF", "\xE2\x80\xAE",
            "[",  "]",    "=",    ";",    "\"",   "|",    "😀"};
        std::string out;
        const int n = pick(30);
        for (int i = 0; i < n; ++i) {
            const std::string& p =
                pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))];
            // The "\x00" piece is an empty string, since the literal ends at its zero byte; it is
            // turned back into one real zero byte here.
            out += p.empty() ? std::string(1, '\0') : p;
        }
        return out;
    }

    // Members are built in this order and destroyed in reverse. sink_ needs discard_ before it,
    // and the session must go before the services, the platform and the log it relies on.
    SoakOptions options_;
    fs::path folder_;
    std::mt19937_64 random_;
    Discard discard_;
    std::ostream sink_;
    SoakDialogs dialogs_;
    ModelScores scores_;
    HeadlessOptions headless_;
    std::unique_ptr<EventLog> log_;
    std::unique_ptr<HeadlessPlatformServices> platform_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<Offscreen> offscreen_;
    // The same frames drawn whole, to hold the frames drawn in parts against.
    std::unique_ptr<Offscreen> whole_;
    SoakFigures figures_;

    std::string shown_;
    // The frame count at which shown_ came up, from which check() measures a stuck screen.
    long long screenSince_ = 0;
    bool inGame_ = false;
    long long highest_ = 0;
    bool quitting_ = false;
    bool expert_ = false;
    // What the settings file must hold: the names seeded, then the names saved.
    std::string nome1_ = "Jogador 1";
    std::string nome2_ = "Jogador 2";
};

fs::path freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "velmora-soak-XXXXXX").string();
    // mkdtemp() replaces the X's inside pattern itself, so pattern holds the path of the new
    // folder afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a data folder");
    return pattern;
}

}  // namespace

int runSoak(const SoakOptions& options, std::ostream& out, std::ostream& err) {
    const bool own = options.dataDir.empty();
    const fs::path folder = own ? freshFolder() : fs::path(options.dataDir);
    const auto started = std::chrono::steady_clock::now();
    int status = 0;
    SoakFigures figures;
    {
        // Declared outside the try so that where() can still be asked in the handler. The
        // enclosing block destroys the run, and with it the game, before the folder is removed.
        SoakRun run(options, folder);
        try {
            // Assigned only when the whole soak held. After a failure figures is still all zeros,
            // which is why the exit below comes before they are printed.
            figures = run.run();
        } catch (const std::exception& e) {
            err << "soak: broken: " << e.what() << " (seed " << options.seed << ", " << run.where()
                << ")\n";
            status = 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A folder named by the caller is kept. Our own goes even after a failure, and an error while
    // removing it does not change the result.
    if (own) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    if (status != 0) {
        out << "soak: 0 passed, 1 failed\n";
        return status;
    }
    out << "games " << figures.games << " (one player " << figures.onePlayer << ", two players "
        << figures.twoPlayers << "), frames " << figures.frames << ", drawn " << figures.drawn
        << " (compared with whole frames " << figures.compared << ")"
        << "\nrounds " << figures.rounds << ", highest round " << figures.highestRound
        << ", swipes " << figures.swipes << ", keys " << figures.keys << ", answer-all "
        << figures.answerAll << ", stops " << figures.stops << ", sound switches " << figures.sounds
        << "\nnames typed " << figures.names << " (hostile " << figures.hostileNames
        << "), scores saved " << figures.saves << ", restarts " << figures.restarts
        << ", stray touches " << figures.pokes << "\nseconds " << seconds
        << ", invariants checked after every frame, data files after every game\n";
    out << "soak: " << figures.games << " passed, 0 failed\n";
    return 0;
}

}  // namespace velmora::soak
