#pragma once
// One entry of a Path3D chain: a section and the pose the chain wants for it. The target pose is
// in the chain's space (the section's parent); the section's actual transform follows it through
// tweens, so everything here answers for the section standing at its target.
#include "game/track/Section.h"
#include "game/util/GameCommon.h"

namespace game {

class PathElement {
public:
    PathElement() = default;
    explicit PathElement(Section* s);

    Ref<Section> section;
    Ref<Transform> transform;
    // Came from the streaming source and is counted in the path's section number; sections the
    // game inserts itself (reward sections) are not.
    bool streamed = false;

    // Target pose of the section root in the chain's space.
    Vector3 position = Vector3::zero;
    Quaternion rotation = Quaternion::identity;

    // Last targets a movement tween was started for. prevRotation starts as the zero quaternion,
    // so the first movement pass always starts a rotation tween.
    Vector3 prevPosition = Vector3::zero;
    bool prevPositionSet = false;
    Quaternion prevRotation = Quaternion(0, 0, 0, 0);

    Vector3 startLocalPosition() const;
    Vector3 endLocalPosition() const;
    Quaternion startLocalRotation() const;
    Quaternion endLocalRotation() const;

    // World position of a point given in the section's frame, with the section at its target pose.
    Vector3 GetFinalPosition(const Vector3& localPosition) const;
    Vector3 startPosition() const { return GetFinalPosition(startLocalPosition()); }
    Vector3 endPosition() const { return GetFinalPosition(endLocalPosition()); }
};

}  // namespace game
