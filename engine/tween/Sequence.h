#pragma once
// Sequence: tweens and callbacks laid out on one timeline, driven as one tween (it has its own
// delay, loops, time mode, target and callbacks; its ease is ignored).
//
// Building (only before the sequence's first update; a nested sequence cannot change either):
//   Append(t)           t starts where the timeline ends so far.
//   Join(t)             t starts with the item added last (tween or callback).
//   Insert(time, t)     t starts at `time` seconds.
//   Prepend(t)          everything moves later by t's span; t starts at 0.
//   AppendInterval(s)   the timeline grows by s seconds; s may be infinite, and then nothing
//                       appended later ever runs and the sequence never completes (a switch that
//                       never restores).
//   AppendCallback(f)   f runs when the timeline reaches its end so far.
//   InsertCallback(time, f)
// The end of the timeline is the latest end of anything placed so far, so Append after an
// Insert goes after the inserted tween. A tween's span is its delay plus its duration times its
// loops; it must be fresh (not started, not in another sequence) and is owned by the sequence
// from then on: its own time mode and pause state no longer matter.
//
// Each nested tween reads its start value when its turn comes, so "scale to 1.3, then back to
// 1" pulses from wherever the scale is. Killing the sequence kills everything in it: callbacks
// not reached yet never run. KillTweensOf(key) also kills a sequence that holds a tween of that
// key. The game's timed actions are sequences: AppendInterval(wait).AppendCallback(action),
// and starting a new one kills the pending one first.
#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // Tween settings, returning the sequence for chaining.
    Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Chain(Tween::SetLoops(loops, type));
    }
    Sequence& SetUnscaled(bool unscaled = true) { return Chain(Tween::SetUnscaled(unscaled)); }
    Sequence& SetTarget(const Object* target) { return Chain(Tween::SetTarget(target)); }
    Sequence& SetTarget(const void* key) { return Chain(Tween::SetTarget(key)); }
    Sequence& SetTarget(std::nullptr_t) { return Chain(Tween::SetTarget(nullptr)); }
    Sequence& OnStart(std::function<void()> f) { return Chain(Tween::OnStart(std::move(f))); }
    Sequence& OnUpdate(std::function<void()> f) { return Chain(Tween::OnUpdate(std::move(f))); }
    Sequence& OnComplete(std::function<void()> f) { return Chain(Tween::OnComplete(std::move(f))); }
    Sequence& OnKill(std::function<void()> f) { return Chain(Tween::OnKill(std::move(f))); }

private:
    Sequence& Chain(Tween&) { return *this; }
    // The core if the timeline may still change (logs why not otherwise).
    SequenceCore* editable() const;
    // The tween's core if it may join this sequence (logs why not otherwise).
    std::shared_ptr<TweenCore> adoptable(const Tween& tween) const;
};

// A new, empty sequence, registered with the current runtime's TweenManager. It starts in the
// next tween update, like any tween.
Sequence NewSequence();

}  // namespace engine
