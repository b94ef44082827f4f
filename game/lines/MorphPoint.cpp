/*
 * Moves a point's value by tween through callbacks that lock a weak pointer; completion clears
 * isMoving and, for a kill move, erases the point from its list.
 */
#include "game/lines/MorphPoint.h"

#include <algorithm>

namespace game {

void MorphPoint::SetValue(Vector3 to, float duration, float delay, Ease ease) {
    SetValue(to, duration, delay, ease, false, nullptr);
}

void MorphPoint::SetValue(Vector3 to, float duration, float delay, Ease ease, bool kill,
                          const std::shared_ptr<MorphPointList>& list) {
    currentArray = list;
    isMoving = true;
    if (kill) isDying = true;
    tween.Kill();
    // Strong captures would keep a dropped point alive for as long as the callbacks exist.
    std::weak_ptr<MorphPoint> self = weak_from_this();
    tween = To(
                [self]() {
                    auto p = self.lock();
                    return p ? p->value : Vector3::zero;
                },
                [self](Vector3 v) {
                    if (auto p = self.lock()) p->value = v;
                },
                to, duration)
                .SetDelay(delay)
                .SetEase(ease)
                .OnComplete([self, kill]() {
                    // This strong reference keeps the point alive while its own list entry is
                    // erased.
                    auto p = self.lock();
                    if (!p) return;
                    p->isMoving = false;
                    if (!kill) return;
                    if (auto owner = p->currentArray.lock()) {
                        // Searched by pointer on arrival, because other inserts and erases may
                        // have shifted its index.
                        auto it = std::find(owner->begin(), owner->end(), p);
                        if (it != owner->end()) owner->erase(it);
                    }
                });
}

}  // namespace game
