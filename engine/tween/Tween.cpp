/*
 * Handle methods that read or change a shared TweenCore. Setters go through one of two gates:
 * live() for callbacks and targets, which may change even inside a sequence, and configurable()
 * for timing and easing, which may not. Controls act only on a live core, while most queries read
 * the core even after its death, so a finished tween can still report its duration and progress.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// Returns null silently for a dead tween but warns for a nested one. Callers test the pointer and
// need no message of their own.
TweenCore* Tween::configurable(const char* what) const {
    TweenCore* c = live();
    if (c && c->nested) {
        Log::Warning("A tween inside a sequence cannot change its ", what);
        return nullptr;
    }
    return c;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = configurable("delay")) {
        // The clock counts the delay too, so the delay is fixed as soon as any time has passed,
        // even while the tween is still waiting. Negative values become 0.
        if (c->started || c->time > 0.0)
            Log::Warning("The delay of a tween cannot change once it runs");
        else
            c->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    return SetEase(ease, Easing::DefaultParameter(ease), 0.0f);
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    return SetEase(ease, overshootOrAmplitude, 0.0f);
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    // Tested before the core is looked up, so an unknown value is logged even on a dead handle,
    // and the current ease stays.
    if (!Easing::IsValid(static_cast<int>(ease))) {
        Log::Error("Unknown ease ", static_cast<int>(ease));
        return *this;
    }
    if (TweenCore* c = configurable("ease")) {
        c->ease = ease;
        c->easeParam = amplitude;
        c->easePeriod = period;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = configurable("loops")) {
        // Any negative count is stored as -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenCore* c = configurable("time mode")) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* c = configurable("relative mode")) {
        // Begin() is where a relative end becomes absolute, so a change after that would come too
        // late.
        if (c->started)
            Log::Warning("A tween cannot become relative once it runs");
        else
            c->relative = relative;
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenCore* c = live()) {
        // The key and the watched reference are set together: the key serves lookups, the
        // reference tells SetTime when the object is gone. The const_cast is there because the
        // reference type holds a non-const Object.
        c->targetKey = target;
        c->target.Reset(const_cast<Object*>(target));
    }
    return *this;
}

Tween& Tween::SetTarget(const void* key) {
    if (TweenCore* c = live()) {
        c->targetKey = key;
        // A plain key has no lifetime to watch, so the reference to an earlier Object target is
        // dropped. Otherwise that object's destruction would still end the tween.
        c->target.Reset();
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenCore* c = live()) c->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* c = live()) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* c = live()) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenCore* c = live()) c->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    TweenCore* c = live();
    if (!c) return;
    // CompleteNow() ignores nested tweens, so a nested one is killed without completion even when
    // complete is true.
    if (complete && !c->nested)
        c->CompleteNow();
    else
        c->KillNow();
}

void Tween::Complete() {
    if (TweenCore* c = live()) c->CompleteNow();
}

void Tween::Pause() {
    if (TweenCore* c = live())
        if (!c->nested) c->paused = true;
}

void Tween::Play() {
    if (TweenCore* c = live()) c->paused = false;
}

bool Tween::IsActive() const {
    return live() != nullptr;
}

bool Tween::IsComplete() const {
    return core_ && core_->complete;
}

bool Tween::IsPlaying() const {
    TweenCore* c = live();
    return c && !c->paused;
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    return static_cast<float>(includeLoops ? core_->TotalDuration() : core_->CycleDuration());
}

float Tween::Elapsed(bool includeLoops) const {
    if (!core_ || !core_->started) return 0.0f;
    const double total = core_->TotalDuration();
    double local = std::clamp(core_->time - core_->delay, 0.0, total);
    // A tween that loops forever has no finite total to report, so after completion it keeps the
    // time its clock had reached.
    if (core_->complete && total < TweenCore::kInfinity) local = total;
    if (includeLoops) return static_cast<float>(local);
    const double cycle = core_->CycleDuration();
    if (!(cycle > 0.0) || cycle >= TweenCore::kInfinity) return static_cast<float>(local);
    // At the very end fmod would give 0, so the full cycle is returned. With delay 0.5, cycle 2
    // and 3 loops, time 5.5 gives local 5 and a result of 1; time 6.5 gives local 6 and a result
    // of 2.
    if (local >= total) return static_cast<float>(cycle);
    return static_cast<float>(std::fmod(local, cycle));
}

float Tween::Delay() const {
    return core_ ? static_cast<float>(core_->delay) : 0.0f;
}

int Tween::CompletedLoops() const {
    if (!core_ || !core_->started) return 0;
    // A forever tween that was completed has loops == -1 and reports 1.
    if (core_->complete) return std::max(1, core_->loops);
    const double cycle = core_->CycleDuration();
    // A zero-length cycle cannot be divided by, and an endless one never finishes a loop.
    if (!(cycle > 0.0) || cycle >= TweenCore::kInfinity) return 0;
    double local = std::max(0.0, core_->time - core_->delay);
    return static_cast<int>(std::floor(local / cycle));
}

}  // namespace engine
