/*
 * Owns the list of top-level tweens and advances it from a runtime hook once per tween phase.
 * Killing only marks a core; Update is what removes entries, after its loop, so indices and raw
 * pointers stay valid while callbacks run. Since dead or newly nested cores can linger until then,
 * the other methods skip them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

namespace engine {

TweenManager::TweenManager() : runtime_(&Runtime::Current()) {
    hookId_ = runtime_->AddHook(Phase::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() {
    // The hook captures this, so it goes first. The flag is then set directly instead of through
    // KillNow, which would fire OnKill; handles that outlive the manager see a dead tween.
    runtime_->RemoveHook(hookId_);
    for (auto& core : tweens_) {
        core->killed = true;
        core->Release();
    }
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
    // The frame stamp lets Update give a tween no elapsed time in the frame that created it.
    core->createdFrame = runtime_->timeState().frameCount;
    tweens_.push_back(core);
    return Tween(std::move(core));
}

void TweenManager::Update() {
    const TimeState& ts = runtime_->timeState();
    // Only what existed when the phase began: tweens started from callbacks wait a frame, and
    // the list may grow (and reallocate) under us, so go by index and raw pointer.
    const size_t count = tweens_.size();
    // Counts entries seen to be dead or nested, so the erase pass is skipped in frames where
    // nothing leaves.
    size_t leaving = 0;
    for (size_t i = 0; i < count; ++i) {
        TweenCore* c = tweens_[i].get();
        if (c->killed || c->nested) {
            ++leaving;
            continue;
        }
        if (c->paused) {
            // A paused tween never reaches SetTime, so its target has to be checked here.
            if (!c->TargetAlive()) {
                c->targetDied = true;
                c->KillNow();
                ++leaving;
            }
            continue;
        }
        double dt = c->unscaled ? ts.unscaledDeltaTime : ts.deltaTime;
        // For a tween made earlier in this frame, the delta covers time before it existed. It
        // still gets a SetTime call, which starts it if it has no delay.
        if (c->createdFrame == ts.frameCount) dt = 0.0;
        if (!c->SetTime(c->time + dt)) ++leaving;
    }
    // Tweens killed from callbacks after their own update are counted next frame.
    if (leaving == 0) return;
    // Erasing keeps the order of the rest, which decides which of two tweens on one property
    // writes last. A nested core leaves without Release, since its sequence still needs its
    // callbacks.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& c) {
        if (c->nested) return true;  // its sequence owns it now
        if (!c->killed) return false;
        c->Release();
        return true;
    });
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int affected = 0;
    // Fixed up front, so tweens started by the callbacks below are not affected by this call.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* c = tweens_[i].get();
        // Tested at each step, because an earlier callback may already have killed this tween; it
        // is then not counted.
        if (c->killed || c->nested || !c->HasTarget(target)) continue;
        ++affected;
        if (complete)
            c->CompleteNow();
        else
            c->KillNow();
    }
    return affected;
}

int TweenManager::Complete(const void* target) {
    return Kill(target, true);
}

// Like Kill but without a key test, so tweens that have no target are included.
int TweenManager::KillAll(bool complete) {
    int affected = 0;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* c = tweens_[i].get();
        if (c->killed || c->nested) continue;
        ++affected;
        if (complete)
            c->CompleteNow();
        else
            c->KillNow();
    }
    return affected;
}

bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    for (auto& c : tweens_)
        if (!c->killed && !c->nested && c->HasTarget(target)) return true;
    return false;
}

// Counted by walking the list, as its size may include dead or nested cores waiting for the next
// Update.
int TweenManager::activeCount() const {
    int n = 0;
    for (auto& c : tweens_)
        if (!c->killed && !c->nested) ++n;
    return n;
}

}  // namespace engine
