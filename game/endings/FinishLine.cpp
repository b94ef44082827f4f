#include "game/endings/FinishLine.h"

#include <cmath>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "game/camera/CameraController.h"
#include "game/economy/MoneyManager.h"
#include "game/endings/LevelCompletion.h"
#include "game/fx/HapticManager.h"
#include "game/knife/DrawKnifePhysics.h"

namespace game {

REGISTER_COMPONENT(FinishLine);

void FinishLine::SetMultiplicator(int n) {
    m_Multiplicator = n;
    TextMesh3D* label = text.get();
    if (!label) return;
    label->SetText("X" + std::to_string(n));
    textSequence.Kill();
    Transform* t = label->transform();
    textSequence = NewSequence()
                       .Append(TweenLocalScale(t, 1.3f, 0.05f).SetEase(Ease::InSine))
                       .Append(TweenLocalScale(t, 1.0f, 0.2f).SetEase(Ease::OutExpo))
                       .SetTarget(this);
}

void FinishLine::Update() {
    if (completed) return;
    FollowOnLine::Update();
    RidableLine* line = ridableLine.get();
    DrawKnifePhysics* knife = line ? line->drawKnifeFixed.get() : nullptr;
    if (!knife) return;

    const float x = line->x_Fixed;
    if (index < static_cast<int>(multiplicators.size()) && x > multiplicators[index].x) {
        // Halves go to the even neighbour (the default rounding mode): 2.5 gives 2, 3.5 gives 4.
        SetMultiplicator(static_cast<int>(std::nearbyint(multiplicators[index].y)));
        index += 1;
        if (HapticManager::instance) HapticManager::instance->HeavyImpact(10);
        if (CameraController::main) CameraController::main->Shake(0.1f, 0.3f, 60.0f, 0.025f);
    }

    if (x >= kCompleteDistance)
        Complete(false);
    else if (x > 1.0f && std::fabs(line->v_Fixed) <= 0.1f)
        Complete(true);
}

void FinishLine::Complete(bool stopDigging) {
    if (completed) return;
    RidableLine* line = ridableLine.get();
    // 1. The rail drives the knife off.
    line->a = outAcc;
    line->currentMaxSpeed = outSpeed;
    // 2. A knife that came to a stop lets its shavings go and opens wide around the trunk.
    if (stopDigging) {
        if (Trunk* trunk = line->trunk.get(); trunk && trunk->spiralsHolder)
            trunk->spiralsHolder->BreakSpirals();
        if (DrawKnifePhysics* knife = line->drawKnifeFixed.get()) knife->Grow(line->scale() * 1.1f * 0.5f);
    }
    // 3-6.
    if (HapticManager::instance) HapticManager::instance->Vibrate(HapticPattern::Success, 100, 1.0f);
    if (MoneyManager* money = MoneyManager::instance) {
        money->CoinAnimation(50);
        money->RecoverLevelMoney(m_Multiplicator, 0.0f);
    }
    LevelCompletion::AdvanceLevelNumber();
    // Moving the level number on stops streaming, and nothing else would start the next level:
    // the knife would run out of track behind this section and drown. The finish line chains the
    // next level onto the same track as the plain finish section does.
    LevelCompletion::LoadNextLevel();
    LevelCompletion::ResetSectionNumber();
    // 7-8.
    LevelCompletion::AdvanceBackground();
    completed = true;
}

void FinishLine::OnDisable() {
    textSequence.Kill();
}

}  // namespace game
