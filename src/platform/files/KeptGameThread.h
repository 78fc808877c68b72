#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Services.h"

namespace velmora {

// Keeps the game through another keeper on a thread of its own, so that the disk's flush
// never holds a frame of the window. Only the last text handed over is written: a keep
// that comes while one is written replaces any that still waits. finish() waits for the
// writes, as the program's end and a phone sending the app away must.
class KeptGameThread : public GameKeeper {
  public:
    explicit KeptGameThread(GameKeeper& inner);
    ~KeptGameThread() override;
    KeptGameThread(const KeptGameThread&) = delete;
    KeptGameThread& operator=(const KeptGameThread&) = delete;

    std::optional<std::string> takeKept() override;
    void keep(std::string text) override;
    void drop() override;
    void dropDamaged(const std::string& why) override;
    void finish() override;
    bool failedSinceAsked() override;

  private:
    // What waits to be written: a text to keep, or nothing for a drop.
    using Change = std::optional<std::string>;
    void post(Change change);
    void run();

    GameKeeper& inner_;
    // Held while the inner keeper works, by the thread or by a call made on the frame.
    std::mutex innerMutex_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Change> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    std::atomic<bool> toTell_{false};
    std::thread thread_;
};

}  // namespace velmora
