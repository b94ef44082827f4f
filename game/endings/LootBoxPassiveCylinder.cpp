#include "game/endings/LootBoxPassiveCylinder.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(LootBoxPassiveCylinder);

void LootBoxPassiveCylinder::Awake() {
    transform()->SetLocalScale(Vector3(2.0f * radius, boxLenght / 2.0f, 2.0f * radius));
    gameObject()->SetName("Passive Cylinder");
}

Vector3 LootBoxPassiveCylinder::HalfLength() const {
    // Half the cylinder's own axis (its local y) in the parent's space: along the row's forward
    // axis for a cylinder lying in the row, whichever way the row is turned.
    return transform()->localRotation() * Vector3::up * (boxLenght / 2.0f);
}

Vector3 LootBoxPassiveCylinder::localPosition() const {
    return transform()->localPosition() - HalfLength();
}

void LootBoxPassiveCylinder::SetLocalPosition(Vector3 position) {
    transform()->SetLocalPosition(position + HalfLength());
}

Vector3 LootBoxPassiveCylinder::cameraCenter() const {
    return transform()->position() + transform()->up() * radius;
}

}  // namespace game
