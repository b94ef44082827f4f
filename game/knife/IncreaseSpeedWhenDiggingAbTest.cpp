/*
 * Raises a rail's target speed along a curve as shared digging time grows. Start either takes over
 * the speed controller on its own object or destroys the component. Update then adds to the
 * digging time and rewrites the target, even on frames without digging.
 */
#include "game/knife/IncreaseSpeedWhenDiggingAbTest.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/carving/RainbowTrunk.h"
#include "game/carving/Trunk.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/Controler.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(IncreaseSpeedWhenDiggingAbTest);

void IncreaseSpeedWhenDiggingAbTest::Start() {
    if (!RemoteConfigLoader::GameplayConfig.IncreaseSpeedWhenCarving) {
        Destroy(this);
        return;
    }
    if (Controler* controls = Controler::instance)
        m_Grow = controls->onGrow.Subscribe([] { diggingTime = 0.0f; });
    // The grow subscription already exists here, so the path that rejects the trunk has to drop it
    // before destroying the component.
    auto* controller = GetComponent<LineSpeedControler>();
    if (controller && controller->ridableLine() && controller->targetSpeed == 12.0f &&
        !GetComponent<RainbowTrunk>()) {
        speedControler = controller;
        controller->Acc = acc;
        controller->Dcc = dcc;
        if (Trunk* trunk = GetComponent<Trunk>()) trunk->controlCameraDepth = false;
        return;
    }
    m_Grow.Unsubscribe();
    Destroy(this);
}

void IncreaseSpeedWhenDiggingAbTest::OnDisable() {
    m_Grow.Unsubscribe();
}

void IncreaseSpeedWhenDiggingAbTest::Update() {
    LineSpeedControler* controller = speedControler.get();
    RidableLine* line = controller ? controller->ridableLine() : nullptr;
    DrawKnifePhysics* knife = line ? line->drawKnife.get() : nullptr;
    if (!knife) return;
    const auto frame = static_cast<long long>(Time::frameCount());
    // The frame number is shared too: if two instances see a digging knife in one frame, the first
    // adds deltaTime and the second just sets its target.
    if (knife->isDigging && lastFrameProcessed != frame) {
        diggingTime += Time::deltaTime();
        lastFrameProcessed = frame;
    }
    controller->targetSpeed =
        MyLib::Evaluate(speedCurve, diggingTime, startTime, endTime, startSpeed, endSpeed);
}

}  // namespace game
