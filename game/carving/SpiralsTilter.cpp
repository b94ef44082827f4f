#include "game/carving/SpiralsTilter.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/carving/SpiralsHolder.h"
#include "game/carving/Trunk.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/Controler.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/lines/RidableLine.h"

namespace game {

REGISTER_COMPONENT(SpiralsTilter);

namespace {

// Degrees of tilt per unit of slide (a full screen width), against the slide.
constexpr float kTiltBySlide = -235.0f;

bool HasTilter(const RidableLine* line) {
    return line && line->GetComponent<SpiralsTilter>() != nullptr;
}

}  // namespace

void SpiralsTilter::Start() {
    // 1.
    if (!RemoteConfigLoader::GameplayConfig.TiltSpirals) {
        Destroy(this);
        return;
    }
    if (!ridableLine) ridableLine = GetComponent<RidableLine>();
    if (DrawKnifePhysics* knife = DrawKnifePhysics::main()) {
        subscriptions_ += knife->onStartDigging.Subscribe([this] { OnKnifeStartDigging(); });
        subscriptions_ += knife->onStopDigging.Subscribe([this] { OnKnifeStopDigging(); });
    }
    if (Controler* controller = Controler::instance)
        subscriptions_ +=
            controller->onSlide.Subscribe([this](Vector2 s, bool active) { OnSlide(s, active); });
    if (RidableLine* line = ridableLine.get()) {
        subscriptions_ += line->onEnter.Subscribe(
            [this](RidableLine* n, RidableLine* o, DrawKnifePhysics* k) { OnLineEnter(n, o, k); });
        subscriptions_ += line->onExit.Subscribe([this](DrawKnifePhysics* k) { OnLineExit(k); });
    }
    isInit = true;
}

void SpiralsTilter::OnDisable() {
    if (isInit) subscriptions_.Clear();
}

SpiralsHolder* SpiralsTilter::OwnHolder() const {
    const RidableLine* line = ridableLine.get();
    Trunk* trunk = line ? line->trunk.get() : nullptr;
    SpiralsHolder* holder = trunk ? trunk->spiralsHolder.get() : nullptr;
    return holder && holder->trunk.get() == trunk ? holder : nullptr;
}

void SpiralsTilter::TiltTo(float t, float smoothTime) {
    if (SpiralsHolder* holder = OwnHolder()) holder->SetTargetTilt(t, smoothTime);
}

void SpiralsTilter::OnSlide(Vector2 slide, bool active) {
    tilt = slide.x * kTiltBySlide;
    if (active)
        TiltTo(tilt + tiltOffset, smoothing);
    else
        tiltOffset = 0.0f;
}

void SpiralsTilter::OnKnifeStartDigging() {
    // The finger's position now becomes neutral.
    tiltOffset = -tilt;
    TiltTo(0.0f, 0.0f);
}

void SpiralsTilter::OnKnifeStopDigging() {
    TiltTo(0.0f, 0.0f);
}

void SpiralsTilter::OnLineEnter(RidableLine*, RidableLine* oldLine, DrawKnifePhysics*) {
    if (SpiralsHolder* holder = OwnHolder()) holder->tiltSmoothTime = smoothing;
    if (oldLine && !HasTilter(oldLine)) {
        TiltTo(0.0f, smoothing);
        tiltOffset = -tilt;
    }
}

void SpiralsTilter::OnLineExit(DrawKnifePhysics* knife) {
    if (knife && knife->isOnLine() && !HasTilter(knife->currentRidableLine.get())) TiltTo(0.0f, smoothing);
}

}  // namespace game
