#pragma once
// TweenCore: the state every tween and sequence shares: its clock, delay, loops, easing, target
// and callbacks. Game code never touches it; it holds a Tween handle (Tween.h). A core is owned
// by the TweenManager while it runs at top level, or by its sequence once appended to one;
// handles share ownership so a dead tween stays readable (IsComplete) and every call on it is
// a no-op.
//
// Clock: `time` is seconds since the tween was created, delay included. The manager (or the
// enclosing sequence) moves it with SetTime; everything else follows from it:
//   time < delay            waiting; nothing is read or written.
//   first time >= delay     Begin() reads the start value from the getter, then OnStart runs.
//   local = time - delay    cycle = floor(local / cycle duration); yoyo cycles run backward.
//   local >= total          the final value is written, OnUpdate, then OnComplete (once), then
//                           the tween is killed (OnKill). Nested tweens are not killed: their
//                           sequence may rewind them.
// A tween whose target object is destroyed is killed without completion the next time its clock
// moves: nothing is written to a dead target.
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every cycle runs start -> end
    Yoyo,     // odd cycles run end -> start
};

class TweenCore {
public:
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();

    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Moves the clock; runs Begin, writes and callbacks as described above. Returns false when
    // the tween is dead afterwards (killed, completed at top level, or its target died).
    bool SetTime(double time);
    // Jumps to the end and completes (see Tween::Complete). No-op on a dead or nested tween.
    void CompleteNow();
    // Kills without completion: OnKill runs once. Nested tweens inside a sequence die with it.
    virtual void KillNow();
    // Drops getters, setters and callbacks once the core has left the manager, so captured state
    // is not kept alive by handles.
    virtual void Release();
    // True when this tween (or, for a sequence, any tween inside it) acts on the key.
    virtual bool HasTarget(const void* key) const { return key != nullptr && key == targetKey; }

    // Seconds of one cycle (sequences: their timeline length, possibly infinite).
    virtual double CycleDuration() const { return duration; }
    // Seconds after the delay until the last cycle ends (infinite with infinite loops).
    double TotalDuration() const;
    // What a sequence reserves for this tween: delay + total.
    double Span() const { return delay + TotalDuration(); }
    bool TargetAlive() const { return !target.destroyed(); }
    bool Forward(long long cycle) const { return loopType == LoopType::Restart || cycle % 2 == 0; }
    // Eased progress at `seconds` into a cycle, with this tween's ease and parameters.
    float EaseAt(double seconds) const;

    // Settings.
    double duration = 0.0;
    double delay = 0.0;
    Ease ease = Ease::Unset;
    float easeParam = Easing::kDefaultOvershoot;  // overshoot, amplitude or flash count
    float easePeriod = 0.0f;                      // elastic period, seconds; 0 = default
    int loops = 1;                                // -1 = forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    const void* targetKey = nullptr;
    Ref<Object> target;  // liveness of targetKey when it is an Object
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // State.
    double time = 0.0;
    uint64_t createdFrame = 0;
    bool started = false;
    bool paused = false;
    bool complete = false;
    bool killed = false;
    bool nested = false;      // owned by a sequence
    bool targetDied = false;  // killed because its target was destroyed
    bool atEndWritten = false;

protected:
    // Reads the start value (and turns a relative end into an absolute one).
    virtual void Begin() = 0;
    // Writes the value `seconds` into cycle `cycle` (0-based).
    virtual void Write(double seconds, long long cycle) = 0;
    // Writes the value at the end of the last cycle.
    virtual void WriteFinal() = 0;
    // Complete() on a tween that never ends: write what "the end" means for it.
    virtual void WriteForcedEnd() { WriteFinal(); }

    // Calls a copy of fn: a callback may replace itself through a handle while it runs.
    static void Fire(const std::function<void()>& fn);

private:
    void Finish();
};

}  // namespace engine
