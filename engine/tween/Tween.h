#pragma once
// Tween: the handle game code keeps for a running tween (or sequence, see Sequence.h).
//
// Handles are weak in effect: once the tween is dead (completed, killed, or its target
// destroyed) every call is a no-op and every query returns a safe value (IsActive false,
// Duration and Elapsed as they were). A default-constructed handle is dead from the start.
// Setters return the handle so a tween is configured where it is created:
//   Tween t = To(getter, setter, 1.3f, 0.2f).SetEase(Ease::OutBack, 2.0f).OnComplete([] { ... });
// Settings should be made in the call that creates the tween (before its first update), except
// ease, loops and callbacks, which may change while it runs. The delay cannot change once the
// tween has started, and no setting of a tween inside a sequence can change except its callbacks.
//
// Units: seconds. Unless SetUnscaled, a tween runs on scaled game time (Time::deltaTime), so it
// freezes at time scale 0.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Object;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    // Settings.
    Tween& SetDelay(float seconds);
    // Ease with its default parameters (overshoot 1.70158, amplitude 1 and default period, two
    // flashes). Ease::Unset means kDefaultEase; an integer outside the table logs an error and
    // keeps the current ease.
    Tween& SetEase(Ease ease);
    // Back: overshoot. Elastic: amplitude (below 1 means 1). Flash: number of flashes.
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    // Elastic: amplitude and period in seconds (0 = default). Other eases ignore the period.
    Tween& SetEase(Ease ease, float amplitude, float period);
    // Number of cycles (1 = play once; -1 = forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real (unscaled) frame time instead of game time.
    Tween& SetUnscaled(bool unscaled = true);
    // The end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // The key for KillTweensOf / CompleteTweensOf. An Object target is also watched: once it is
    // destroyed the tween is killed and never writes again.
    Tween& SetTarget(const Object* target);
    Tween& SetTarget(const void* key);
    Tween& SetTarget(std::nullptr_t) { return SetTarget(static_cast<const void*>(nullptr)); }
    // Callbacks. OnStart: once, after the delay, right after the start value is read. OnUpdate:
    // after every write. OnComplete: once, after the final value is written (it may destroy the
    // target or start new tweens). OnKill: once, when the tween dies for any reason, after
    // OnComplete if it completed.
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Controls.
    // Kills the tween where it is; with complete = true it is completed first (see Complete).
    void Kill(bool complete = false);
    // Jumps to the end: a tween that has not started yet reads its start value now, the final
    // value is written, OnUpdate and OnComplete run, then the tween dies. A tween that loops
    // forever writes its end value (a sequence finishes its running cycle, or everything before
    // an infinite interval) and completes the same way. No-op inside a sequence.
    void Complete();
    // A paused tween keeps its place; it still dies when its target is destroyed.
    void Pause();
    void Play();

    // Queries.
    bool IsActive() const;    // alive (waiting, running or paused)
    bool IsComplete() const;  // reached its end (stays true after it died)
    bool IsPlaying() const;   // alive and not paused
    // Seconds of one cycle, or of all cycles (infinite when looping forever). Without the delay.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended (0 before); without includeLoops, within the cycle.
    float Elapsed(bool includeLoops = true) const;
    float Delay() const;
    int CompletedLoops() const;

    // Same tween (both dead handles of different tweens are still different).
    bool operator==(const Tween& other) const { return core_ == other.core_; }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    // The core if the tween is alive, else nullptr.
    TweenCore* live() const { return core_ && !core_->killed ? core_.get() : nullptr; }
    // The core if it is alive and its settings may still change.
    TweenCore* configurable(const char* what) const;

    std::shared_ptr<TweenCore> core_;
};

using TweenHandle = Tween;

}  // namespace engine
