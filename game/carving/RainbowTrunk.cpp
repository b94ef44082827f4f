/*
 * Switches one rail between two sets of speed and camera settings in answer to the rail's own
 * events. Start looks up the rail and its speed controller on the same object and subscribes. The
 * dig handlers both go through Apply, while the exit handler works on the rail the knife moves to.
 */
#include "game/carving/RainbowTrunk.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/camera/CameraController.h"
#include "game/knife/DrawKnifePhysics.h"

namespace game {

REGISTER_COMPONENT(RainbowTrunk);

void RainbowTrunk::Start() {
    ridableLine = GetComponent<RidableLine>();
    speedControler = GetComponent<LineSpeedControler>();
    RidableLine* line = ridableLine.get();
    if (!line) return;
    m_Events += line->onStartDigging.Subscribe([this](DrawKnifePhysics* knife) { OnStartDigging(knife); });
    m_Events += line->onStopDigging.Subscribe([this](DrawKnifePhysics*) { OnStopDigging(); });
    m_Events += line->onExit.Subscribe([this](DrawKnifePhysics* knife) { OnExit(knife); });
}

// The handlers capture this, so their subscriptions are dropped here.
void RainbowTrunk::OnDisable() {
    m_Events.Clear();
}

void RainbowTrunk::Apply(float speed, float acc, float dcc, const std::shared_ptr<CameraProfile>& profile) {
    // Controller and camera are handled separately, so a trunk lacking one still switches the
    // other.
    if (LineSpeedControler* controller = speedControler.get()) {
        controller->targetSpeed = speed;
        controller->Acc = acc;
        controller->Dcc = dcc;
    }
    if (CameraController* camera = CameraController::main; camera && profile)
        camera->LoadProfile(profile, true);
}

void RainbowTrunk::OnStartDigging(DrawKnifePhysics* knife) {
    // Ignores a dig reported for a knife that is riding another rail.
    if (!knife || knife->currentRidableLine.get() != ridableLine.get()) return;
    Apply(diggingSpeed, diggingAcc, diggingDcc, diggingCameraProfile);
}

void RainbowTrunk::OnStopDigging() {
    RidableLine* line = ridableLine.get();
    // A stop reported once the knife has run off the end leaves the trunk's exit to restore.
    if (!line || line->x_Fixed > line->lenght()) return;
    Apply(normalSpeed, normalAcc, normalDcc, normalCameraProfile);
}

void RainbowTrunk::OnExit(DrawKnifePhysics* knife) {
    if (!knife) return;
    // By now currentRidableLine is expected to name the rail after this one; if it is null, only
    // the camera is reset.
    RidableLine* next = knife->currentRidableLine.get();
    if (next && next->GetComponent<RainbowTrunk>()) return;
    if (CameraController* camera = CameraController::main) camera->ResetProfile();
    if (next) next->v_Fixed = normalSpeed;
}

}  // namespace game
