/*
 * Provides the services of a run without a window, where a call mostly just writes an event to the
 * shared log and changes at most a flag. Dialogs that need an answer take it from a queue, while
 * settings, scores and a kept game go to file classes. The HeadlessPlatformServices constructor
 * picks the implementations from the options and then gathers them in one Services object.
 */
#include "platform/headless/HeadlessServices.h"

#include <iostream>

#include "platform/files/IniFileStore.h"
#include "platform/files/KeptGameFile.h"
#include "platform/files/ScoreFile.h"

namespace velmora {

// Takes the oldest answer and keeps queuedBytes_ equal to the bytes still waiting, which queue()
// subtracts from its limit. On an empty queue it throws before answerOpen() has logged or answered
// anything, so the dialog stays open.
std::string HeadlessDialogs::next(const char* kind, const std::string& text) {
    if (answers_.empty()) {
        throw UnansweredDialog(std::string("no answer queued for the ") + kind + " \"" + text +
                               "\"");
    }
    std::string answer = std::move(answers_.front());
    answers_.pop_front();
    queuedBytes_ -= answer.size();
    return answer;
}

void HeadlessDialogs::answerOpen(Dialogs& dialogs) {
    const DialogRequest* open = dialogs.open();
    if (!open) return;
    // Copied: answering closes the request.
    const DialogRequest r = *open;
    switch (r.kind) {
        case DialogKind::Message:
            log_.event("dialog", {{"kind", std::string("message")}, {"text", r.text}});
            dialogs.answer({true, {}});
            break;
        case DialogKind::Question: {
            // Anything but exactly "no" counts as yes, an empty answer or "No" included.
            const bool yes = next("question", r.text) != "no";
            log_.event("dialog", {{"kind", std::string("question")},
                                  {"text", r.text},
                                  {"answer", std::string(yes ? "yes" : "no")}});
            dialogs.answer({yes, {}});
            break;
        }
        case DialogKind::Prompt: {
            std::string answer = next("prompt", r.text);
            log_.event("dialog", {{"kind", std::string("prompt")},
                                  {"text", r.text},
                                  {"default", r.defaultAnswer},
                                  {"answer", answer}});
            // Moved only now, since the event above still needs the text.
            dialogs.answer({true, std::move(answer)});
            break;
        }
    }
}

void HeadlessAudio::play(const std::string& sound, int priority, bool loop) {
    log_.event("sound",
               {{"name", sound}, {"priority", static_cast<long long>(priority)}, {"loop", loop}});
}

void HeadlessAudio::stopAll() {
    log_.event("sound_stop_all");
}

void HeadlessDevice::keepAwake() {
    log_.event("keep_awake");
}

void HeadlessDevice::quit() {
    // A second call writes no second event; quit_ is not cleared again.
    if (quit_) return;
    quit_ = true;
    log_.event("quit");
}

void HeadlessPlayGames::startSignIn() {
    log_.event("signin_start");
    // There is no waiting: signedIn() is true as soon as this returns.
    signedIn_ = true;
}

void HeadlessPlayGames::signOut() {
    log_.event("signout");
    signedIn_ = false;
}

void HeadlessAdverts::start(const std::string& appId) {
    log_.event("ad_start", {{"id", appId}});
}
void HeadlessAdverts::loadInterstitial() {
    log_.event("ad_load");
}
void HeadlessAdverts::showInterstitial() {
    log_.event("ad_show");
}

void HeadlessAnalytics::start(const std::string& trackingId, bool dryRun) {
    log_.event("analytics_start", {{"id", trackingId}, {"dry_run", dryRun}});
}

void HeadlessAnalytics::screenView(const std::string& name) {
    log_.event("analytics_view", {{"name", name}});
}

ScoreAddResult LoggingScoreTable::add(const std::string& name, long long score) {
    // Written before the table is touched, so the event tells what was asked for, not what add()
    // returned.
    log_.event("score_add", {{"name", name}, {"score", score}});
    return inner_.add(name, score);
}

// Members are built in the order the header declares them, so scoreFile_ exists before scores_
// takes a reference to it.
HeadlessPlatformServices::HeadlessPlatformServices(EventLog& log, const HeadlessOptions& options)
    : dialogs_(log),
      audio_(log),
      random_(options.seed),
      settings_(std::make_unique<IniFileStore>(options.dataDir, options.writeSeam)),
      scoreFile_(std::make_unique<ScoreFile>(options.dataDir, options.writeSeam)),
      scores_(std::make_unique<LoggingScoreTable>(log, *scoreFile_)),
      device_(log, options) {
    const bool desktop = options.platform == HeadlessPlatform::Desktop;
    // gamesService off wins over the platform: a desktop run without it gets AbsentPlayGames, one
    // with it SilentPlayGames.
    if (!options.gamesService) {
        playGames_ = std::make_unique<AbsentPlayGames>();
    } else if (desktop) {
        playGames_ = std::make_unique<SilentPlayGames>();
    } else {
        playGames_ = std::make_unique<HeadlessPlayGames>(log, options.signedIn);
    }
    if (desktop) {
        adverts_ = std::make_unique<AbsentAdverts>();
        analytics_ = std::make_unique<AbsentAnalytics>();
    } else {
        adverts_ = std::make_unique<HeadlessAdverts>(log);
        analytics_ = std::make_unique<HeadlessAnalytics>(log);
    }
    if (options.randomThrows) {
        // A generator of its own, seeded from the run's seed: the same seed repeats the throws,
        // and they draw nothing from random_.
        throws_ = std::make_unique<SeededRandom>(throwStreamSeed(options.seed));
    } else {
        throws_ = std::make_unique<WholeThrows>();
    }
    if (options.keepGame) {
        keeper_ = std::make_unique<KeptGameFile>(
            options.dataDir, options.console ? *options.console : std::cerr, options.writeSeam);
    } else {
        keeper_ = std::make_unique<AbsentKeeper>();
    }
    // Comes last because it needs every service above; as the last member it is also the first
    // destroyed.
    services_ = std::make_unique<Services>(Services{modal_, audio_, random_, *settings_, *scores_,
                                                    device_, *playGames_, *adverts_, *analytics_,
                                                    *throws_, *keeper_});
}

HeadlessPlatformServices::~HeadlessPlatformServices() = default;

}  // namespace velmora
