#pragma once
// SequenceCore: a timeline of nested tweens and callbacks (see Sequence.h for the builder
// rules). It owns what was appended to it.
//
// Moving the timeline forward visits items in start order (equal starts in the order they were
// added): a callback runs once when the position reaches its time; a nested tween is positioned
// at (position - its start), clamped to its span, so it starts (and reads its start value) only
// when its turn comes, and a long frame finishes one item before the next one begins. Moving
// backward (yoyo cycles) visits items in reverse and rewinds nested tweens; callbacks run only
// on forward passes. A restart loop first finishes the cycle, then rewinds every nested tween to
// its start value (last item first) and re-arms the callbacks.
//
// A nested tween whose target object was destroyed kills the whole sequence: the rest of it
// (callbacks included) would act on something that is gone.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Builders; the Sequence handle checks that the sequence has not started yet.
    void AddTween(double start, std::shared_ptr<TweenCore> tween);
    void AddCallback(double start, std::function<void()> callback);
    void ShiftAll(double seconds);  // prepend room at the front
    // End of the timeline as built so far (where Append goes) and the start of the last item
    // (where Join goes).
    double length = 0.0;
    double lastStart = 0.0;

    double CycleDuration() const override;
    bool HasTarget(const void* key) const override;
    void KillNow() override;
    void Release() override;

protected:
    void Begin() override;
    void Write(double seconds, long long cycle) override;
    void WriteFinal() override;
    void WriteForcedEnd() override;

private:
    struct Item {
        double start = 0.0;
        double span = 0.0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
        bool fired = false;   // callback ran in this pass
        bool atEnd = false;   // tween positioned at its end
        bool atStart = true;  // tween not started or rewound to its start
    };
    void Position(double position);
    void WalkTo(long long cycle);
    void Rearm();
    bool ChildDied(Item& item);

    std::vector<Item> items_;
    double position_ = 0.0;
    long long cycle_ = 0;
};

}  // namespace engine
