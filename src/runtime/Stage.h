#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Services.h"
#include "runtime/Object.h"

namespace velmora {

struct PendingTimer {
    const Object* owner = nullptr;
    std::string name;
    int framesLeft = 0;
};

// The runtime: one screen at a time, built from placed objects, stepped frame by frame.
//
// One frame, in this order:
//   1. read the pointer of this frame;
//   2. a release goes to every object under the pointer, in creation order;
//   3. timers count down; those reaching zero fire, in creation order of their owners;
//   4. every object steps, in creation order;
//   5. a pending change of screen is applied: every object and timer is dropped, the
//      next screen is built and its entry handlers run.
// runFrame does all of these; the caller draws after it, so the frame shown after a change
// of screen is the new screen as its entry left it, and the old screen's last step is
// never shown.
// A handler that opens a dialog holds the frame: runFrame (or start) returns right after
// that handler, with the frame suspended where it stood, and resume() runs the rest of it
// once the dialog has been answered. Meanwhile nothing steps and no timer counts.
// Objects created during a frame act from the next frame on; removals take effect at once
// for input, drawing and stepping, and the memory is freed at the end of the phase.
class Stage {
  public:
    using Builder = std::function<void(Stage&)>;

    void addScreen(const std::string& name, Builder build);
    // Builds the first screen as frame 0, and applies any change its entry asks for.
    void start(const std::string& screen);
    // Does nothing while a frame is suspended: that frame must be resumed first.
    void runFrame(const PointerFrame& pointer);
    // Goes on with a suspended frame, unless a dialog still holds it.
    void resume();
    bool suspended() const { return phase_ != Phase::Done; }
    void draw(Canvas& canvas) const;

    // Asks for a change of screen at the end of the frame; the caller runs on to its end.
    void gotoScreen(const std::string& name);
    const std::string& screen() const { return screen_; }
    long long frame() const { return frame_; }
    const PointerFrame& pointer() const { return pointer_; }

    // During a screen's build the object waits for the build to end before its entry
    // runs; otherwise its entry runs at once.
    template <class T>
    T& add(std::unique_ptr<T> object) {
        T& ref = *object;
        adopt(std::move(object));
        return ref;
    }
    void remove(Object& object);
    void removeAll(const std::string& name);
    bool alive(const Object& object) const;
    Object* find(const std::string& name) const;
    std::vector<Object*> all(const std::string& name) const;
    std::vector<Object*> objects() const;

    // Set to N fires once, N frames later; set again restarts; -1 (or 0) switches off.
    void setTimer(const Object& owner, const std::string& name, int frames);
    int timerLeft(const Object& owner, const std::string& name) const;
    std::vector<PendingTimer> timers() const;

    // Checked between handlers: once it answers yes the frame stops where it is.
    std::function<bool()> stopRequested = [] { return false; };
    // Checked after each handler: yes while a dialog waits for its answer.
    std::function<bool()> holdRequested = [] { return false; };
    // Told of every screen entered.
    std::function<void(const std::string&)> onScreenEntered = [](const std::string&) {};

  private:
    struct Timer {
        const Object* owner;
        std::string name;
        int left;
        bool due;
        // Set by a release handler of this frame: it starts counting in the next frame,
        // like a timer set anywhere else, so N always means N frames after the setting one.
        bool fresh;
    };

    // Where a frame stands; Done between frames.
    enum class Phase { Done, Release, Timers, Steps, Screen, Entries };

    void adopt(std::unique_ptr<Object> object);
    void proceed();
    bool deliverRelease();
    void countTimers();
    bool fireTimers();
    bool stepAll();
    void nextScreen();
    bool enterAll();
    void build(const std::string& name);
    void sweep();
    bool acts(const Object& object) const;
    bool stopped() const { return stopRequested(); }
    // After a handler: true when a dialog now holds the frame, which then stays at the next
    // handler of its phase.
    bool holds();

    std::map<std::string, Builder> screens_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Timer> timers_;
    std::string screen_;
    std::string pending_;
    PointerFrame pointer_;
    long long frame_ = 0;
    long long nextSerial_ = 0;
    Phase phase_ = Phase::Done;
    std::size_t at_ = 0;     // the next object, timer or entry of the phase
    std::size_t count_ = 0;  // objects that were there when the phase began
    std::vector<std::pair<const Object*, std::string>> due_;
    int chained_ = 0;
    bool building_ = false;
    bool releasing_ = false;
};

}  // namespace velmora
