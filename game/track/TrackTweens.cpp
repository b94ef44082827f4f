#include "game/track/TrackTweens.h"

namespace game {

void TweenLocalPosition(Transform* t, Vector3 to, float, Ease, std::function<void()> onComplete) {
    t->SetLocalPosition(to);
    if (onComplete) onComplete();
}
void TweenLocalRotation(Transform* t, Quaternion to, float, Ease) {
    t->SetLocalRotation(to);
}
void TweenLocalScale(Transform* t, Vector3 to, float, Ease, std::function<void()> onComplete) {
    t->SetLocalScale(to);
    if (onComplete) onComplete();
}
void KillTweens(Transform*) {}
GameObject* InstantiateSection(GameObject*, Transform*) {
    Log::Error("InstantiateSection: templates are not available yet");
    return nullptr;
}

}  // namespace game
