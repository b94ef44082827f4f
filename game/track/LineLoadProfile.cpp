/*
 * Turns rail events into camera profile changes. Start subscribes four handlers to the rail on the
 * same object; they pick a profile from the knife's digging state and its place on the rail. A
 * shared flag records whether the digging profile was the last one loaded, and the digging
 * handlers rely on it to avoid needless switches.
 */
#include "game/track/LineLoadProfile.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/camera/CameraController.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/knife/DrawKnifePhysics.h"

namespace game {

REGISTER_COMPONENT(LineLoadProfile);

void LineLoadProfile::Start() {
    if (!RemoteConfigLoader::VisualConfig.SpeedEffect) {
        Destroy(this);
        return;
    }
    RidableLine* rail = GetComponent<RidableLine>();
    m_RidableLine = rail;
    if (!rail) return;
    m_Subscriptions += rail->OnEnterEvent.AddListener([this] { OnKnifeEntered(); });
    m_Subscriptions += rail->OnExitEvent.AddListener([this] { OnKnifeLeft(); });
    m_Subscriptions +=
        rail->onStartDigging.Subscribe([this](DrawKnifePhysics* knife) { OnDiggingStarted(knife); });
    m_Subscriptions += rail->onStopDigging.Subscribe([this](DrawKnifePhysics*) { OnDiggingStopped(); });
}

void LineLoadProfile::OnDestroy() {
    m_Subscriptions.Clear();
}

// The flag changes even when there is no main camera, so it tells what was requested, not what is
// on screen.
void LineLoadProfile::Load(const std::shared_ptr<CameraProfile>& profile, bool digging) {
    if (CameraController* camera = CameraController::main) camera->LoadProfile(profile, true);
    m_DiggingLoaded = digging;
}

void LineLoadProfile::ResetCamera() {
    if (CameraController* camera = CameraController::main) camera->ResetProfile();
    m_DiggingLoaded = false;
}

// The knife may already be digging on entry. A missing profile for its state resets the camera
// instead of falling back to the other profile.
void LineLoadProfile::OnKnifeEntered() {
    RidableLine* rail = m_RidableLine.get();
    DrawKnifePhysics* knife = rail ? rail->drawKnife.get() : nullptr;
    const bool digging = knife && knife->isDigging;
    if (digging && diggingProfile)
        Load(diggingProfile, true);
    else if (!digging && defaultProfile)
        Load(defaultProfile, false);
    else
        ResetCamera();
}

void LineLoadProfile::OnDiggingStarted(DrawKnifePhysics* knife) {
    // Remembered before the checks below, so OnKnifeLeft can use this knife even if no profile
    // gets loaded.
    m_Knife = knife;
    RidableLine* rail = m_RidableLine.get();
    if (!m_DiggingLoaded && rail && rail->x_Fixed > 0.0f && diggingProfile) Load(diggingProfile, true);
}

void LineLoadProfile::OnDiggingStopped() {
    RidableLine* rail = m_RidableLine.get();
    // A stop at or past the rail's end changes nothing here and leaves the camera to the exit
    // handler. On a rail of length 30, a stop at 12 returns to the default profile, one at 30 does
    // not.
    if (!m_DiggingLoaded || !rail || rail->x_Fixed >= rail->lenght()) return;
    if (defaultProfile)
        Load(defaultProfile, false);
    else
        ResetCamera();
}

void LineLoadProfile::OnKnifeLeft() {
    RidableLine* rail = m_RidableLine.get();
    // A knife that never dug here was not remembered, so the rail's own reference serves instead.
    DrawKnifePhysics* knife = m_Knife ? m_Knife.get() : (rail ? rail->drawKnifeFixed.get() : nullptr);
    RidableLine* next = knife ? knife->currentRidableLine.get() : nullptr;
    // Straight onto another profiled rail: that rail sets the camera.
    if (next && next != rail && next->GetComponent<LineLoadProfile>()) return;
    ResetCamera();
}

}  // namespace game
