/*
 * The clock logic shared by tweens and sequences. SetTime turns an absolute time into start, write
 * or finish steps, and the virtual Begin and Write methods do the value work. Setters and
 * callbacks can run game code that kills the tween, so killed is tested again after such calls
 * before going on. Death is only a flag here; Release drops the captured state separately.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

namespace engine {

double TweenCore::TotalDuration() const {
    double cycle = CycleDuration();
    if (!(cycle > 0.0)) return 0.0;  // a zero-length tween ends at once, whatever its loops
    if (loops < 0) return kInfinity;
    // A count below 1 plays once. A cycle of 0.5 with 3 loops gives 1.5.
    return cycle * (loops < 1 ? 1 : loops);
}

float TweenCore::EaseAt(double seconds) const {
    return Easing::Evaluate(ease, static_cast<float>(seconds), static_cast<float>(duration), easeParam,
                            easePeriod);
}

void TweenCore::Fire(const std::function<void()>& fn) {
    if (!fn) return;
    auto copy = fn;
    copy();
}

bool TweenCore::SetTime(double newTime) {
    if (killed) return false;
    // Must come before Begin and Write, which call into a getter or setter that may use the
    // destroyed target.
    if (!TargetAlive()) {
        targetDied = true;
        KillNow();
        return false;
    }
    time = newTime;
    if (!started) {
        if (newTime < delay) return true;
        // Set before Begin and OnStart, so a Complete() called from OnStart does not start the
        // tween a second time.
        started = true;
        Begin();
        Fire(onStart);
        if (killed) return false;
    }
    double local = newTime - delay;
    if (local < 0.0) local = 0.0;  // a sequence rewinding into the delay shows the start
    const double total = TotalDuration();
    if (local >= total) {
        // A sequence can hold a nested tween past its end for many steps; the flag lets the finish
        // run once. Moving back before the end clears it, so the end can be reached again.
        if (!atEndWritten) Finish();
        return !killed;
    }
    atEndWritten = false;
    const double cycle = CycleDuration();
    long long index = 0;
    double within = local;
    // With an infinite cycle the index would be 0 and 0 times infinity is NaN, so the local time
    // is used as it is. Otherwise local 2.5 with cycle 1 gives index 2 and 0.5 within it.
    if (cycle < kInfinity) {
        index = static_cast<long long>(std::floor(local / cycle));
        within = local - static_cast<double>(index) * cycle;
        if (within < 0.0) within = 0.0;
    }
    Write(within, index);
    if (killed) return false;
    if (onUpdate) onUpdate();
    return !killed;
}

void TweenCore::Finish() {
    WriteFinal();
    if (killed) return;
    // Set before the callbacks: a Complete() from inside them must not finish twice.
    atEndWritten = true;
    if (onUpdate) onUpdate();
    if (killed) return;
    complete = true;
    Fire(onComplete);
    if (!nested) KillNow();
}

void TweenCore::CompleteNow() {
    if (killed || nested) return;
    if (!TargetAlive()) {
        targetDied = true;
        KillNow();
        return;
    }
    if (!started) {
        started = true;
        Begin();
        Fire(onStart);
        if (killed) return;
    }
    const double total = TotalDuration();
    // A finite tween takes the ordinary path through SetTime. An endless one can never reach its
    // total there, so the finishing steps are carried out below.
    if (total < kInfinity) {
        SetTime(delay + total);
        return;
    }
    WriteForcedEnd();
    if (killed) return;
    atEndWritten = true;
    if (onUpdate) onUpdate();
    if (killed) return;
    complete = true;
    Fire(onComplete);
    KillNow();
}

void TweenCore::KillNow() {
    if (killed) return;
    // Set before OnKill runs, so a Kill() from inside that callback returns at once.
    killed = true;
    Fire(onKill);
}

// Kept apart from KillNow, which may be called from inside one of these very callbacks.
void TweenCore::Release() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    target.Reset();
}

}  // namespace engine
