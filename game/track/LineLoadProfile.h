#pragma once
// LineLoadProfile: on a rail's object, switches the camera while the knife rides the rail: the
// default profile while riding, the digging profile while the knife digs, and the camera's own
// profile again when the knife leaves (unless it goes straight onto another profiled rail).
// Rails only do this when the remote switch VisualConfig.SpeedEffect is on; otherwise the
// component removes itself on its first frame. Profiles are loaded into the camera rig as
// private copies.
//
// Frame phases: Start subscribes to the rail's enter and exit actions and digging events; the
// handlers run where the rail raises them (physics step or frame update).
#include <memory>

#include "game/camera/CameraProfile.h"
#include "game/lines/RidableLine.h"
#include "game/util/GameCommon.h"

namespace game {

class LineLoadProfile : public ComponentT<LineLoadProfile> {
public:
    template <class V>
    void Fields(V& v) {
        v("defaultProfile", defaultProfile);
        v("diggingProfile", diggingProfile);
    }
    std::shared_ptr<CameraProfile> defaultProfile;  // camera profile while riding; may be empty
    std::shared_ptr<CameraProfile> diggingProfile;  // camera profile while digging; may be empty

    bool diggingLoaded() const { return m_DiggingLoaded; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnKnifeEntered();
    void OnKnifeLeft();
    void OnDiggingStarted(DrawKnifePhysics* knife);
    void OnDiggingStopped();
    void Load(const std::shared_ptr<CameraProfile>& profile, bool digging);
    void ResetCamera();

    Ref<RidableLine> m_RidableLine;
    Ref<DrawKnifePhysics> m_Knife;  // the knife last seen digging
    bool m_DiggingLoaded = false;
    Subscriptions m_Subscriptions;
};

}  // namespace game
