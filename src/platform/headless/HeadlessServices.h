#pragma once

#include <deque>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/Absent.h"
#include "platform/SeededRandom.h"
#include "platform/Services.h"
#include "platform/ThrowStreams.h"
#include "platform/files/AtomicFile.h"
#include "platform/headless/EventLog.h"

namespace velmora {

enum class HeadlessPlatform { Android, Ios, Desktop };

struct HeadlessOptions {
    std::string dataDir;
    std::uint64_t seed = 1;
    HeadlessPlatform platform = HeadlessPlatform::Android;
    bool network = true;
    bool signedIn = false;
    // --games-service none: no games service behind the sign-in, as in a window. The
    // desktop platform has none either.
    bool gamesService = true;
    // --throws random: every throw of the wheel carries its own factor, as in a window;
    // otherwise each throw is the rules' own, as hard as its swipe.
    bool randomThrows = false;
    // What the saves of the data files call instead of the system; tests play a full disk.
    WriteSeam writeSeam;
    // Where the game's fonts are read from.
    std::string fontDir = VELMORA_FONT_DIR;
    // Keeps the game in progress in the data folder, as the window does (--keep-game); off,
    // so that a script replays the same whatever an earlier run left there.
    bool keepGame = false;
    // Where a kept file that is not taken up is told; null: standard error.
    std::ostream* console = nullptr;
};

// A question or prompt came up with no answer queued: the run cannot go on.
class UnansweredDialog : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Answers every dialog at once: a message is closed, a question or a prompt takes the next
// queued answer; each is reported as it is answered.
// How many answers may wait, and how many bytes they may hold together: a script answers the
// dialogs to come, a few at a time; one that queues without end is a mistake that would
// otherwise take all the memory there is.
inline constexpr std::size_t kMaxQueuedAnswers = 10000;
inline constexpr std::size_t kMaxQueuedAnswerBytes = 64u * 1024u * 1024u;

class HeadlessDialogs {
  public:
    explicit HeadlessDialogs(EventLog& log) : log_(log) {}
    // False, and nothing queued, when the answers waiting are at either limit.
    bool queue(std::string answer) {
        if (answers_.size() >= kMaxQueuedAnswers ||
            answer.size() > kMaxQueuedAnswerBytes - queuedBytes_) {
            return false;
        }
        queuedBytes_ += answer.size();
        answers_.push_back(std::move(answer));
        return true;
    }
    std::deque<std::string> takeAnswers() {
        queuedBytes_ = 0;
        return std::move(answers_);
    }

    // Answers the open dialog; throws UnansweredDialog when it needs an answer none gives.
    void answerOpen(Dialogs& dialogs);

  private:
    std::string next(const char* kind, const std::string& text);
    EventLog& log_;
    std::deque<std::string> answers_;
    std::size_t queuedBytes_ = 0;
};

class HeadlessAudio : public Audio {
  public:
    explicit HeadlessAudio(EventLog& log) : log_(log) {}
    void play(const std::string& sound, int priority, bool loop) override;
    void stopAll() override;

  private:
    EventLog& log_;
};

class HeadlessDevice : public Device {
  public:
    HeadlessDevice(EventLog& log, const HeadlessOptions& options) : log_(log), options_(options) {}
    void keepAwake() override;
    bool networkConnected() override { return options_.network; }
    bool isIOS() override { return options_.platform == HeadlessPlatform::Ios; }
    void quit() override;
    bool quitRequested() const override { return quit_; }

  private:
    EventLog& log_;
    // A copy: the caller's options may be gone while the device lives on.
    HeadlessOptions options_;
    bool quit_ = false;
};

// Sign-in and sign-out complete at once, as on a phone with an account.
class HeadlessPlayGames : public PlayGames {
  public:
    HeadlessPlayGames(EventLog& log, bool signedIn) : log_(log), signedIn_(signedIn) {}
    bool signedIn() override { return signedIn_; }
    void startSignIn() override;
    void signOut() override;

  private:
    EventLog& log_;
    bool signedIn_;
};

class HeadlessAdverts : public Adverts {
  public:
    explicit HeadlessAdverts(EventLog& log) : log_(log) {}
    void start(const std::string& appId) override;
    void loadInterstitial() override;
    void showInterstitial() override;

  private:
    EventLog& log_;
};

class HeadlessAnalytics : public Analytics {
  public:
    explicit HeadlessAnalytics(EventLog& log) : log_(log) {}
    void start(const std::string& trackingId, bool dryRun) override;
    void screenView(const std::string& name) override;

  private:
    EventLog& log_;
};

// The real score file, with every add reported.
class LoggingScoreTable : public ScoreTable {
  public:
    LoggingScoreTable(EventLog& log, ScoreTable& inner) : log_(log), inner_(inner) {}
    ScoreAddResult add(const std::string& name, long long score) override;
    ScoreSlot slot(int i) override { return inner_.slot(i); }
    void reread() override { inner_.reread(); }

  private:
    EventLog& log_;
    ScoreTable& inner_;
};

// Every service of one headless run, wired to one event log and one data folder.
class HeadlessPlatformServices {
  public:
    HeadlessPlatformServices(EventLog& log, const HeadlessOptions& options);
    ~HeadlessPlatformServices();
    Services& services() { return *services_; }
    HeadlessDialogs& dialogs() { return dialogs_; }
    // What a session of these services hands its dialogs to.
    void answerOpen(Dialogs& open) { dialogs_.answerOpen(open); }
    HeadlessDevice& device() { return device_; }

  private:
    Dialogs modal_;
    HeadlessDialogs dialogs_;
    HeadlessAudio audio_;
    SeededRandom random_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<ScoreTable> scoreFile_;
    std::unique_ptr<LoggingScoreTable> scores_;
    HeadlessDevice device_;
    std::unique_ptr<PlayGames> playGames_;
    std::unique_ptr<Adverts> adverts_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Random> throws_;
    std::unique_ptr<GameKeeper> keeper_;
    std::unique_ptr<Services> services_;
};

}  // namespace velmora
