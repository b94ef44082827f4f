/*
 * Reads the joint poses through the section reference, with zero and identity when it is empty,
 * and carries section points through the target pose into the world.
 */
#include "game/track/PathElement.h"

namespace game {

PathElement::PathElement(Section* s) : section(s), transform(s ? s->transform() : nullptr) {}

Vector3 PathElement::startLocalPosition() const {
    return section ? section->startLocalPosition() : Vector3::zero;
}
Vector3 PathElement::endLocalPosition() const {
    return section ? section->endLocalPosition() : Vector3::zero;
}
Quaternion PathElement::startLocalRotation() const {
    return section ? section->startLocalRotation() : Quaternion::identity;
}
Quaternion PathElement::endLocalRotation() const {
    return section ? section->endLocalRotation() : Quaternion::identity;
}

// A target at (0, 0, 10) without rotation takes (0, 0, 5) to (0, 0, 15) in the chain's space,
// returned unchanged when there is no parent.
Vector3 PathElement::GetFinalPosition(const Vector3& localPosition) const {
    Vector3 inChain = position + rotation * localPosition;
    Transform* chain = transform ? transform->parent() : nullptr;
    return chain ? chain->TransformPoint(inChain) : inChain;
}

}  // namespace game
