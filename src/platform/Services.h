#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Canvas.h"
#include "platform/Dialogs.h"

namespace velmora {

class Audio {
  public:
    virtual ~Audio() = default;
    // A higher priority may take the channel of an older, lower one; never the reverse.
    virtual void play(const std::string& sound, int priority, bool loop) = 0;
    virtual void stopAll() = 0;
};

class Random {
  public:
    virtual ~Random() = default;
    // Reseeds from a changing source (the clock on a device, the --seed stream headless).
    virtual void reseed() = 0;
    // A whole number drawn uniformly from lo to hi, both included.
    virtual int irandom(int lo, int hi) = 0;
};

// One opening of an INI file: reads, writes, then close() writes it out atomically.
class IniSession {
  public:
    virtual ~IniSession() = default;
    virtual bool hasSection(const std::string& section) const = 0;
    virtual std::string read(const std::string& section, const std::string& key,
                             const std::string& defaultValue) const = 0;
    virtual void write(const std::string& section, const std::string& key,
                       const std::string& value) = 0;
    // Writes what changed; false when the file could not be written (the old one stays whole).
    virtual bool close() = 0;
    // Says that what this session writes into a file that did not exist can be made again
    // from nothing, as the seeded bank can: such a save does not wait for the disk to have
    // it, since a crash that lost it only means it is made again at the next start.
    virtual void canBeMadeAgain() = 0;
    // Fills a file that does not exist yet with a whole text in this file's own format, read
    // as the file would be; false, and nothing changed, when there is a file already.
    virtual bool startFrom(const std::string& text) = 0;
};

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual std::unique_ptr<IniSession> open(const std::string& fileName) = 0;
};

struct ScoreSlot {
    std::string name;
    long long score = 0;
};

enum class ScoreAddResult { Entered, NotEntered, WriteFailed };

// Ten slots, 1 to 10, best first; an empty slot reads as score 0.
class ScoreTable {
  public:
    virtual ~ScoreTable() = default;
    virtual ScoreAddResult add(const std::string& name, long long score) = 0;
    virtual ScoreSlot slot(int i) = 0;
    // The next slot() reads the table as it is now: another copy of the game may have saved
    // into it since it was last read.
    virtual void reread() = 0;
};

// The game in progress, kept in the data folder so that a reload, a closed app or a crash
// does not lose it. The game hands over the whole text to keep; what is in it is the game's.
class GameKeeper {
  public:
    virtual ~GameKeeper() = default;
    // What the last run kept, once per run: the text of its file, or nothing when none was
    // kept (or it was asked for already).
    virtual std::optional<std::string> takeKept() = 0;
    // Puts text in place of what was kept. A keeper may finish it away from the frame; the
    // last text handed over is the one that stays.
    virtual void keep(std::string text) = 0;
    // No game is kept any more.
    virtual void drop() = 0;
    // A kept file that is not a game the game can go on with: dropped, and said in one line
    // on the console, as the player cannot be asked about it.
    virtual void dropDamaged(const std::string& why) = 0;
    // Waits until what was handed over is written (or has failed). Any thread may call it.
    virtual void finish() = 0;
    // True once when a keep or drop failed after the last one that did not: the player is
    // told once, not at every turn of a full disk.
    virtual bool failedSinceAsked() = 0;
};

class Device {
  public:
    virtual ~Device() = default;
    virtual void keepAwake() = 0;
    virtual bool networkConnected() = 0;
    virtual bool isIOS() = 0;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
};

class PlayGames {
  public:
    virtual ~PlayGames() = default;
    // Whether a games service stands behind the sign-in at all: where none does, there is
    // nothing to offer the player and no network to check for it.
    virtual bool available() { return true; }
    virtual bool signedIn() = 0;
    virtual void startSignIn() = 0;
    virtual void signOut() = 0;
};

class Adverts {
  public:
    virtual ~Adverts() = default;
    virtual void start(const std::string& appId) = 0;
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial() = 0;
};

class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void start(const std::string& trackingId, bool dryRun) = 0;
    virtual void screenView(const std::string& name) = 0;
};

// The pointer as the game sees it in one frame: a touch or the left mouse button.
struct PointerFrame {
    bool down = false;
    bool up = false;
    double x = 0;
    double y = 0;
};

// Every service the game reaches, handed to it as one bundle. None is ever null:
// a service that a platform lacks is an object that does nothing and answers no.
struct Services {
    Dialogs& dialogs;
    Audio& audio;
    Random& random;
    SettingsStore& settings;
    ScoreTable& scores;
    Device& device;
    PlayGames& playGames;
    Adverts& adverts;
    Analytics& analytics;
    // The throws of the wheel: a stream of its own, never reseeded, so the round draws of a
    // seed do not depend on how often the wheel was thrown.
    Random& throws;
    GameKeeper& keeper;
};

}  // namespace velmora
