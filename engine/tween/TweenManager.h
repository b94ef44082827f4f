#pragma once
// TweenManager: the runtime service that owns and drives every top-level tween and sequence
// (Runtime::Current().Service<TweenManager>(), created on first use).
//
// Frame phase: one hook at Phase::Tweens (after Update, routines and scheduled calls, before
// LateUpdate; see Runtime.h). Each frame it advances every live tween once, in the order the
// tweens were created, so of two tweens on one property the newer one writes last and wins.
// Scaled tweens advance by Time::deltaTime (nothing moves at time scale 0), unscaled ones by
// Time::unscaledDeltaTime.
//
// A tween's clock starts at the game time current when it is created: one created during a
// frame (in Update, say) gets its first update in that frame's tween phase with no time
// elapsed, which reads its start value and, for a zero delay, writes it; one created before a
// frame starts (or after that frame's tween phase) first advances by the next frame's delta.
// Tweens created inside a tween callback wait for the next frame.
//
// Dead tweens (completed, killed, target destroyed) leave the list at the end of the tween
// phase; when the manager goes away with its runtime, the tweens left die without callbacks.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenManager : public RuntimeService {
public:
    // Attaches to Runtime::Current().
    TweenManager();
    ~TweenManager() override;

    static TweenManager& Get() { return Runtime::Current().Service<TweenManager>(); }

    // Takes a new core into the update list (builders call this) and returns its handle.
    Tween Add(std::shared_ptr<TweenCore> core);

    // Kills (or completes, then kills) every live top-level tween acting on the key, including
    // sequences holding such a tween. Returns how many were affected.
    int Kill(const void* target, bool complete = false);
    int Complete(const void* target);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Live top-level tweens and sequences.
    int activeCount() const;

private:
    void Update();

    Runtime* runtime_;
    int hookId_ = 0;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

// Convenience forms on the current runtime's manager.
inline int KillTweensOf(const void* target, bool complete = false) {
    return TweenManager::Get().Kill(target, complete);
}
inline int CompleteTweensOf(const void* target) {
    return TweenManager::Get().Complete(target);
}
inline bool IsTweening(const void* target) {
    return TweenManager::Get().IsTweening(target);
}

}  // namespace engine
