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
