/*
 * Runs a screen's objects through each frame as a state machine: a release if there is one, then
 * timers, steps, and any screen asked for with its entries. The place reached is kept in phase_
 * and at_, so a handler that leaves a hold requested makes proceed() return, and resume() later
 * goes on with the next object. Removing an object only marks it; sweep() frees it between phases,
 * so a handler can remove its own object and still return into it. Screens are registered with
 * addScreen() before they are asked for.
 */
#include "runtime/Stage.h"

#include <algorithm>

namespace velmora {

namespace {
// A screen whose entry keeps asking for another screen would never settle.
constexpr int kMaxChainedScreens = 16;
}  // namespace

void Stage::addScreen(const std::string& name, Builder build) {
    screens_[name] = std::move(build);
}

void Stage::start(const std::string& screen) {
    frame_ = 0;
    pending_ = screen;
    chained_ = 0;
    phase_ = Phase::Screen;
    proceed();
}

// Only stores the name: build() frees the current objects, which must not happen while one of
// their handlers is running. A second request before the change replaces the first.
void Stage::gotoScreen(const std::string& name) {
    pending_ = name;
}

void Stage::runFrame(const PointerFrame& pointer) {
    // A suspended stage drops the frame whole: it is not numbered, no timer runs down and the
    // pointer passed in is not kept.
    if (suspended()) return;
    ++frame_;
    pointer_ = pointer;
    chained_ = 0;
    at_ = 0;
    // Fixes how many objects the release may reach; one added by a handler lies beyond this count.
    count_ = objects_.size();
    if (pointer_.up) {
        releasing_ = true;
        phase_ = Phase::Release;
    } else {
        sweep();
        countTimers();
        phase_ = Phase::Timers;
    }
    proceed();
}

void Stage::resume() {
    // While a hold is still requested this does nothing, so the frame stays where it stopped.
    if (!suspended() || holdRequested()) return;
    proceed();
}

bool Stage::holds() {
    return holdRequested();
}

// Runs the frame on from where it stands until it is done or a dialog holds it. A phase
// function answers false when it stopped for a dialog.
void Stage::proceed() {
    while (phase_ != Phase::Done) {
        switch (phase_) {
            case Phase::Release:
                if (!deliverRelease()) return;
                releasing_ = false;
                sweep();
                if (stopped()) {
                    phase_ = Phase::Done;
                    break;
                }
                countTimers();
                phase_ = Phase::Timers;
                break;
            case Phase::Timers:
                if (!fireTimers()) return;
                sweep();
                at_ = 0;
                count_ = objects_.size();
                phase_ = stopped() ? Phase::Done : Phase::Steps;
                break;
            case Phase::Steps:
                if (!stepAll()) return;
                sweep();
                phase_ = stopped() ? Phase::Done : Phase::Screen;
                break;
            case Phase::Screen:
                nextScreen();
                break;
            case Phase::Entries:
                if (!enterAll()) return;
                sweep();
                // Back to Screen, not Done, because an entry may itself have asked for another
                // screen.
                phase_ = Phase::Screen;
                break;
            case Phase::Done:
                break;
        }
    }
}

void Stage::draw(Canvas& canvas) const {
    std::vector<Object*> shown;
    for (const auto& object : objects_) {
        if (!object->removed_ && object->visible) shown.push_back(object.get());
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Object* a, const Object* b) { return a->layer < b->layer; });
    for (Object* object : shown) object->onDraw(canvas);
}

void Stage::adopt(std::unique_ptr<Object> object) {
    object->serial_ = nextSerial_++;
    object->bornFrame_ = frame_;
    Object& ref = *object;
    objects_.push_back(std::move(object));
    // During a build the entry is left to enterAll(), once every placed object exists. Otherwise
    // it runs here, before adopt() returns, and entered_ is set first so enterAll() passes the
    // object over.
    if (!building_) {
        ref.entered_ = true;
        ref.onEntry();
    }
}

void Stage::remove(Object& object) {
    object.removed_ = true;
    // The timers go at once, so none is left pointing at the object after sweep() frees it.
    std::erase_if(timers_, [&](const Timer& t) { return t.owner == &object; });
}

void Stage::removeAll(const std::string& name) {
    for (auto& object : objects_) {
        if (object->name() == name) remove(*object);
    }
}

bool Stage::alive(const Object& object) const {
    // Compares addresses and reads removed_ from the stage's own entry, never from the object
    // passed in.
    return std::any_of(objects_.begin(), objects_.end(),
                       [&](const auto& o) { return o.get() == &object && !o->removed_; });
}

Object* Stage::find(const std::string& name) const {
    for (const auto& object : objects_) {
        if (!object->removed_ && object->name() == name) return object.get();
    }
    return nullptr;
}

std::vector<Object*> Stage::all(const std::string& name) const {
    std::vector<Object*> found;
    for (const auto& object : objects_) {
        if (!object->removed_ && object->name() == name) found.push_back(object.get());
    }
    return found;
}

std::vector<Object*> Stage::objects() const {
    std::vector<Object*> found;
    for (const auto& object : objects_) {
        if (!object->removed_) found.push_back(object.get());
    }
    return found;
}

void Stage::setTimer(const Object& owner, const std::string& name, int frames) {
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.owner == &owner && t.name == name; });
    // Zero or less switches the timer off.
    if (frames <= 0) {
        if (it != timers_.end()) timers_.erase(it);
        return;
    }
    if (it != timers_.end()) {
        it->left = frames;
        it->due = false;
        // A timer set during a release skips the count that follows in the same frame. Set to 1
        // there, it fires in the next frame; without this it would fire in the current one.
        it->fresh = releasing_;
    } else {
        timers_.push_back(Timer{&owner, name, frames, false, releasing_});
    }
}

// Gives -1 when no such timer is set; 0 means it is due in this frame but has not fired yet.
int Stage::timerLeft(const Object& owner, const std::string& name) const {
    for (const auto& t : timers_) {
        if (t.owner == &owner && t.name == name) return t.left;
    }
    return -1;
}

std::vector<PendingTimer> Stage::timers() const {
    std::vector<PendingTimer> out;
    for (const auto& t : timers_) out.push_back(PendingTimer{t.owner, t.name, t.left});
    return out;
}

bool Stage::acts(const Object& object) const {
    // An object first acts in the frame after its birth: one made in frame 7 takes releases and
    // steps from frame 8. Those built by start() are born in frame 0 and act from frame 1.
    return !object.removed_ && object.bornFrame_ < frame_;
}

bool Stage::deliverRelease() {
    for (; at_ < count_ && !stopped(); ++at_) {
        Object& object = *objects_[at_];
        if (!acts(object) || !object.contains(pointer_.x, pointer_.y)) continue;
        object.onRelease();
        if (holds()) {
            // Moves past this object before stopping, or resume() would call the same handler
            // again. The other phases do the same.
            ++at_;
            return false;
        }
    }
    return true;
}

void Stage::countTimers() {
    for (auto& t : timers_) {
        if (t.fresh) {
            t.fresh = false;
            continue;
        }
        if (--t.left == 0) t.due = true;
    }
    // Fire in creation order of the owners; a timer set again or switched off by an
    // earlier handler of this frame no longer fires.
    due_.clear();
    for (const auto& t : timers_) {
        if (t.due) due_.emplace_back(t.owner, t.name);
    }
    auto serialOf = [&](const Object* o) {
        for (const auto& object : objects_) {
            if (object.get() == o) return object->serial_;
        }
        // An owner not found sorts after all others, as its number is higher than any given out.
        // The sort is stable, so timers of one owner keep their order in timers_.
        return nextSerial_;
    };
    std::stable_sort(due_.begin(), due_.end(), [&](const auto& a, const auto& b) {
        return serialOf(a.first) < serialOf(b.first);
    });
    at_ = 0;
}

bool Stage::fireTimers() {
    for (; at_ < due_.size() && !stopped(); ++at_) {
        // Named one by one: the browser's compiler (clang 14) cannot capture a binding.
        const Object* owner = due_[at_].first;
        const std::string& name = due_[at_].second;
        auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
            return t.owner == owner && t.name == name && t.due;
        });
        if (it == timers_.end()) continue;
        // Erased before the handler runs, so onTimer() can set the same timer again without losing
        // it. The name stays valid because it refers to due_, not to the erased entry.
        timers_.erase(it);
        const_cast<Object*>(owner)->onTimer(name);
        if (holds()) {
            ++at_;
            return false;
        }
    }
    return true;
}

bool Stage::stepAll() {
    for (; at_ < count_ && !stopped(); ++at_) {
        // Looked up by index each time, since a handler that adds objects may move the array,
        // though not the objects themselves.
        Object& object = *objects_[at_];
        if (!acts(object)) continue;
        object.onStep();
        if (holds()) {
            ++at_;
            return false;
        }
    }
    return true;
}

void Stage::sweep() {
    std::erase_if(objects_, [](const auto& o) { return o->removed_; });
}

void Stage::nextScreen() {
    // At the limit pending_ is kept, so the screen still waiting is taken up in a later frame,
    // when chained_ starts again from 0.
    if (pending_.empty() || chained_ >= kMaxChainedScreens || stopped()) {
        phase_ = Phase::Done;
        return;
    }
    ++chained_;
    std::string next;
    // Emptied before the build, so a name found here afterwards is a new request from the new
    // screen.
    next.swap(pending_);
    build(next);
    at_ = 0;
    phase_ = Phase::Entries;
}

void Stage::build(const std::string& name) {
    objects_.clear();
    timers_.clear();
    screen_ = name;
    onScreenEntered(name);
    auto it = screens_.find(name);
    // An unknown name leaves the stage empty, with the old screen's objects and timers already
    // gone.
    if (it == screens_.end()) return;
    building_ = true;
    it->second(*this);
    building_ = false;
}

// Entries run in creation order once every placed object exists, so a controller can
// remove placed objects whatever their place in the layout.
bool Stage::enterAll() {
    // The size is read afresh on each turn because entries may add objects; those have already
    // entered through adopt() and are skipped.
    for (; at_ < objects_.size() && !stopped(); ++at_) {
        Object& object = *objects_[at_];
        if (object.removed_ || object.entered_) continue;
        object.entered_ = true;
        object.onEntry();
        if (holds()) {
            ++at_;
            return false;
        }
    }
    return true;
}

}  // namespace velmora
