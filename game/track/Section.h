#pragma once
// Section: the root component of every track chunk. At creation it reads the local poses of its
// StartTag and EndTag children (the joints with its neighbours) and destroys the tag objects,
// unless `debug` keeps them visible. A chain (Path3D) places sections so that each start tag
// lies on the previous section's end tag.
//
// The tags must be direct children of the root: their local poses are taken as poses in the
// section's own frame. Positions are scene units.
#include "game/util/GameCommon.h"

namespace game {

class Section : public ComponentT<Section> {
public:
    template <class V>
    void Fields(V& v) {
        v("debug", debug);
    }
    bool debug = false;

    // Tag poses in the section's frame, read at creation.
    Vector3 startPos = Vector3::zero;
    Vector3 endPos = Vector3::zero;
    Quaternion startRot = Quaternion::identity;
    Quaternion endRot = Quaternion::identity;

    Vector3 startLocalPosition() const { return startPos; }
    Vector3 endLocalPosition() const { return endPos; }
    Quaternion startLocalRotation() const { return startRot; }
    Quaternion endLocalRotation() const { return endRot; }

    // Unique over the whole run; given by the chain when the section is inserted.
    int sectionID() const { return sectionID_; }
    void SetSectionID(int id) { sectionID_ = id; }

    // Subclasses extend the creation step and call this first.
    void Awake() override;

private:
    int sectionID_ = 0;
};

}  // namespace game
