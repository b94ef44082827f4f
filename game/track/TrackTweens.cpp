#include "game/track/TrackTweens.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

void MoveLocal(Transform* t, Vector3 to, float duration, Ease ease, std::function<void()> onComplete) {
    Tween tween = TweenLocalPosition(t, to, duration).SetEase(ease);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void TurnLocal(Transform* t, Quaternion to, float duration, Ease ease) {
    TweenLocalRotation(t, to, duration).SetEase(ease);
}

void ScaleLocal(Transform* t, Vector3 to, float duration, Ease ease, std::function<void()> onComplete) {
    Tween tween = TweenLocalScale(t, to, duration).SetEase(ease);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void KillTweens(Transform* t) {
    if (t && Runtime::HasCurrent()) KillTweensOf(t);
}

namespace {
// Interim copy until the template module lands: the tree, the local poses and a default
// component of each type; authored values are not copied.
GameObject* CopyTree(const GameObject* from, Transform* parent) {
    GameObject* to = GameObject::Create(from->name(), parent);
    Transform* t = to->transform();
    t->SetLocalPositionAndRotation(from->transform()->localPosition(), from->transform()->localRotation());
    t->SetLocalScale(from->transform()->localScale());
    for (auto& child : from->children())
        CopyTree(child.get(), t)->SetActive(child->activeSelf());
    for (auto& c : from->components())
        if (c.get() != from->transform())
            if (auto copy = c->CreateDefault()) to->AddComponent(std::move(copy));
    return to;
}
}  // namespace

GameObject* InstantiateSection(const SectionTemplate& sectionTemplate, Transform* parent) {
    ConstructionScope scope;
    GameObject* copy = CopyTree(sectionTemplate, parent);
    scope.SetRoot(copy);
    return copy;
}

}  // namespace game
