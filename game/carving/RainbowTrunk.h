#pragma once
// RainbowTrunk: a trunk that rushes the knife while it is dug: digging switches its rail's speed
// controller to the digging speed and accelerations and the camera to the digging profile;
// stopping before the trunk's end switches both back. Leaving the trunk resets the camera and
// gives the knife's next rail the normal speed, unless that rail is a rainbow trunk too.
//
// Units: units per second (squared for the accelerations). Frame phases: Start takes the rail
// and its controller and subscribes to the rail's digging and exit events.
#include <memory>

#include "game/camera/CameraProfile.h"
#include "game/lines/RidableLine.h"
#include "game/track/LineSpeedControler.h"
#include "game/util/GameCommon.h"

namespace game {

class RainbowTrunk : public ComponentT<RainbowTrunk> {
public:
    template <class V>
    void Fields(V& v) {
        v("normalSpeed", normalSpeed);
        v("normalAcc", normalAcc);
        v("normalDcc", normalDcc);
        v("normalCameraProfile", normalCameraProfile);
        v("diggingSpeed", diggingSpeed);
        v("diggingAcc", diggingAcc);
        v("diggingDcc", diggingDcc);
        v("diggingCameraProfile", diggingCameraProfile);
    }
    float normalSpeed = 12.0f;
    float normalAcc = 5.0f;
    float normalDcc = -100.0f;
    std::shared_ptr<CameraProfile> normalCameraProfile;
    float diggingSpeed = 24.0f;
    float diggingAcc = 100.0f;
    float diggingDcc = -5.0f;
    std::shared_ptr<CameraProfile> diggingCameraProfile;

    Ref<RidableLine> ridableLine;
    Ref<LineSpeedControler> speedControler;

    void Start() override;
    void OnDisable() override;

private:
    void OnStartDigging(DrawKnifePhysics* knife);
    void OnStopDigging();
    void OnExit(DrawKnifePhysics* knife);
    void Apply(float speed, float acc, float dcc, const std::shared_ptr<CameraProfile>& profile);

    Subscriptions m_Events;
};

}  // namespace game
