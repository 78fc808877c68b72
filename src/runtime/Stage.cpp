#include "runtime/Stage.h"

#include <algorithm>

namespace velmora {

namespace {
// A screen whose entry keeps asking for another screen would never settle.
constexpr int kMaxChainedScreens = 16;
}  // namespace

void Stage::addScreen(const std::string& name, Builder build) { screens_[name] = std::move(build); }

void Stage::start(const std::string& screen) {
    frame_ = 0;
    pending_ = screen;
    applyPendingScreen();
}

void Stage::gotoScreen(const std::string& name) { pending_ = name; }

void Stage::runFrame(const PointerFrame& pointer) {
    ++frame_;
    pointer_ = pointer;
    if (pointer_.up) deliverRelease();
    sweep();
    if (!stopped()) runTimers();
    sweep();
    if (!stopped()) stepAll();
    sweep();
    if (!stopped()) applyPendingScreen();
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
    if (!building_) {
        ref.entered_ = true;
        ref.onEntry();
    }
}

void Stage::remove(Object& object) {
    object.removed_ = true;
    std::erase_if(timers_, [&](const Timer& t) { return t.owner == &object; });
}

void Stage::removeAll(const std::string& name) {
    for (auto& object : objects_) {
        if (object->name() == name) remove(*object);
    }
}

bool Stage::alive(const Object& object) const {
    return std::any_of(objects_.begin(), objects_.end(), [&](const auto& o) {
        return o.get() == &object && !o->removed_;
    });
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
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return t.owner == &owner && t.name == name;
    });
    if (frames <= 0) {
        if (it != timers_.end()) timers_.erase(it);
        return;
    }
    if (it != timers_.end()) {
        it->left = frames;
        it->due = false;
        it->fresh = releasing_;
    } else {
        timers_.push_back(Timer{&owner, name, frames, false, releasing_});
    }
}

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
    return !object.removed_ && object.bornFrame_ < frame_;
}

void Stage::deliverRelease() {
    releasing_ = true;
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count && !stopped(); ++i) {
        Object& object = *objects_[i];
        if (acts(object) && object.contains(pointer_.x, pointer_.y)) object.onRelease();
    }
    releasing_ = false;
}

void Stage::runTimers() {
    for (auto& t : timers_) {
        if (t.fresh) {
            t.fresh = false;
            continue;
        }
        if (--t.left == 0) t.due = true;
    }
    // Fire in creation order of the owners; a timer set again or switched off by an
    // earlier handler of this frame no longer fires.
    std::vector<std::pair<const Object*, std::string>> due;
    for (const auto& t : timers_) {
        if (t.due) due.emplace_back(t.owner, t.name);
    }
    auto serialOf = [&](const Object* o) {
        for (const auto& object : objects_) {
            if (object.get() == o) return object->serial_;
        }
        return nextSerial_;
    };
    std::stable_sort(due.begin(), due.end(),
                     [&](const auto& a, const auto& b) { return serialOf(a.first) < serialOf(b.first); });
    for (const auto& [owner, name] : due) {
        if (stopped()) return;
        auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
            return t.owner == owner && t.name == name && t.due;
        });
        if (it == timers_.end()) continue;
        timers_.erase(it);
        const_cast<Object*>(owner)->onTimer(name);
    }
}

void Stage::stepAll() {
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count && !stopped(); ++i) {
        Object& object = *objects_[i];
        if (acts(object)) object.onStep();
    }
}

void Stage::sweep() {
    std::erase_if(objects_, [](const auto& o) { return o->removed_; });
}

void Stage::applyPendingScreen() {
    for (int chained = 0; !pending_.empty() && chained < kMaxChainedScreens && !stopped();
         ++chained) {
        std::string next;
        next.swap(pending_);
        build(next);
    }
}

void Stage::build(const std::string& name) {
    objects_.clear();
    timers_.clear();
    screen_ = name;
    onScreenEntered(name);
    auto it = screens_.find(name);
    if (it == screens_.end()) return;
    building_ = true;
    it->second(*this);
    building_ = false;
    // Entries run in creation order once every placed object exists, so a controller can
    // remove placed objects whatever their place in the layout.
    for (std::size_t i = 0; i < objects_.size() && !stopped(); ++i) {
        Object& object = *objects_[i];
        if (!object.removed_ && !object.entered_) {
            object.entered_ = true;
            object.onEntry();
        }
    }
    sweep();
}

}  // namespace velmora
