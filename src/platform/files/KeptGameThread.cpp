/*
 * Changes reach one worker thread through a single slot, waiting_, which run() empties into the
 * inner keeper. mutex_ guards the slot and flags and is free during the write; innerMutex_ keeps
 * calls on the inner keeper apart. One condition variable wakes both the worker and finish().
 */
#include "platform/files/KeptGameThread.h"

#include <utility>

namespace velmora {

// thread_ is declared last, so all that run() uses is built before it starts.
KeptGameThread::KeptGameThread(GameKeeper& inner) : inner_(inner), thread_([this] { run(); }) {}

KeptGameThread::~KeptGameThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // What waits is still written: the program is ending, not the game.
    thread_.join();
}

std::optional<std::string> KeptGameThread::takeKept() {
    std::lock_guard lock(innerMutex_);
    return inner_.takeKept();
}

void KeptGameThread::keep(std::string text) {
    post(std::move(text));
}

void KeptGameThread::drop() {
    post(std::nullopt);
}

void KeptGameThread::dropDamaged(const std::string& why) {
    // The line is said at once; only the file's removal waits for the thread.
    finish();
    // Taken only after finish(): the worker needs this mutex to complete its write, so waiting
    // with it held would deadlock.
    std::lock_guard lock(innerMutex_);
    inner_.dropDamaged(why);
    if (inner_.failedSinceAsked()) toTell_ = true;
}

void KeptGameThread::post(Change change) {
    {
        std::lock_guard lock(mutex_);
        // A drop fills the slot with an empty Change, which still counts as waiting.
        waiting_ = std::move(change);
    }
    changed_.notify_all();
}

void KeptGameThread::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

bool KeptGameThread::failedSinceAsked() {
    return toTell_.exchange(false);
}

void KeptGameThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return;
        Change change = std::move(*waiting_);
        waiting_.reset();
        // The slot is already empty here, so busy_ alone keeps finish() waiting.
        busy_ = true;
        lock.unlock();
        {
            std::lock_guard inner(innerMutex_);
            if (change) {
                inner_.keep(std::move(*change));
            } else {
                inner_.drop();
            }
            if (inner_.failedSinceAsked()) toTell_ = true;
        }
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace velmora
