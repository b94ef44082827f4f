#include "game/track/AutorunMarker.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/track/TrackRider.h"

namespace game {

REGISTER_COMPONENT(AutorunMarker);

void AutorunMarker::OnEnable() {
    if (!TrackRider::standIn) TrackRider::standIn = gameObject();
}

void AutorunMarker::OnDisable() {
    if (TrackRider::standIn.get() == gameObject()) TrackRider::standIn = nullptr;
}

void AutorunMarker::Begin() {
    if (m_Riding) return;
    // Set before the knife check, so a marker that finds no knife still rides, and a second Begin
    // does nothing.
    m_Riding = true;
    LevelKnife* knife = LevelKnife::Main();
    if (!knife || !knife->knifeTransform()) return;
    knife->StopPhysic();
    knife->DisableCollider(Mathf::Infinity, 0.0f);
    Transform* t = knife->knifeTransform();
    // Detaching keeps the world pose, so the knife doesn't jump.
    t->SetParent(nullptr, true);
    m_Knife = t;
    // The marker (and the camera it carries) stands where the knife stands.
    transform()->SetPosition(t->position());
    if (body) body->SetActive(false);
}

void AutorunMarker::Update() {
    // Claims the slot again if another holder has since released it.
    if (!TrackRider::standIn) TrackRider::standIn = gameObject();
    if (!m_Riding) return;
    const Vector3 step(0, 0, speed * Time::deltaTime());
    transform()->Translate(step, Space::World);
    if (m_Knife) m_Knife->Translate(step, Space::World);
}

}  // namespace game
