/*
 * Runs the loot-box finish as a chain of callbacks and routines. Start hooks up the two lines and
 * the ending; the line callbacks then either throw a spiral or park the knife, and both ways lead
 * to LevelComplete, which reports, lets a possible interstitial run and hands over to
 * HandleNextLevel. The knife moves on only through GoToNextLevel, which calls RemoveEnding and
 * RidableLinePlay. The flags spiralThrown, completed and NextLevelRequested keep the stages from
 * running twice.
 */
#include "game/endings/FinishSectionLootBoxes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraProfilesManager.h"
#include "game/economy/MoneyManager.h"
#include "game/endings/LevelCompletion.h"
#include "game/flow/Controler.h"
#include "game/flow/GameStarterArea.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/lines/ShapeGenerator.h"
#include "game/publisher/Zephrin.h"
#include "game/track/LineSpeedControler.h"
#include "game/util/ConstantAcceleration.h"

namespace game {

REGISTER_COMPONENT(FinishSectionLootBoxes);

Ref<FinishSectionLootBoxes> FinishSectionLootBoxes::main;

namespace {
LineSpeedControler* SpeedOf(RidableLine* line) {
    return line ? line->GetComponent<LineSpeedControler>() : nullptr;
}
// Takes a pointer to member, so callers can name a profile without first checking that the manager
// exists.
void LoadProfile(std::shared_ptr<CameraProfile> CameraProfilesManager::*profile) {
    if (CameraProfilesManager* profiles = CameraProfilesManager::instance)
        CameraProfilesManager::LoadProfile(profiles->*profile);
}
void Accelerate(BrokenSpiral* spiral, Vector3 acceleration) {
    spiral->gameObject()->AddComponent<ConstantAcceleration>()->acceleration = acceleration;
}
}  // namespace

void FinishSectionLootBoxes::Awake() {
    AdvancedSection::Awake();
    main = this;
    // The game-won screen's tap continues with the finish of the level just won.
    GameWonTap::Install([] {
        // The finish is looked up at the time of the tap, not captured, because this section may
        // be gone or no longer the one waiting by then.
        if (FinishSectionLootBoxes* finish = Waiting()) finish->GoToNextLevel(0.0f);
    });
}

FinishSectionLootBoxes* FinishSectionLootBoxes::Waiting() {
    for (FinishSectionLootBoxes* finish : Runtime::Current().FindObjectsOfType<FinishSectionLootBoxes>())
        if (finish->completed && !finish->NextLevelRequested) return finish;
    // Can be null when the latest finish section is gone, so callers check the result.
    return main.get();
}

void FinishSectionLootBoxes::Start() {
    Subscribe();
}

void FinishSectionLootBoxes::Subscribe() {
    if (RidableLine* finish = finishRidableLine.get()) {
        m_Subscriptions += finish->OnBreakSpirals.Subscribe(
            [this](const std::vector<BrokenSpiral*>& spirals) { OnBreakSpirals(spirals); });
        m_Subscriptions += finish->onEnter.Subscribe(
            [this](RidableLine*, RidableLine*, DrawKnifePhysics*) { OnEnterFinishRidableLine(); });
        m_Subscriptions +=
            finish->onExit.Subscribe([this](DrawKnifePhysics* knife) { OnExitFinishRidableLine(knife); });
        m_Subscriptions += finish->onStartDigging.Subscribe([this](DrawKnifePhysics*) { OnStartDigging(); });
    }
    if (RidableLine* end = endRidableLine.get())
        m_Subscriptions +=
            end->onExit.Subscribe([this](DrawKnifePhysics* knife) { OnExitEndRidableLine(knife); });
    // The holder creates its ending in Awake, so by Start it is there to take the callback.
    if (endingHolder && endingHolder->ending)
        endingHolder->ending->SetOnComplete([this] { OnEndingComplete(); });
}

// The callbacks capture `this`, so they must not outlive the section's active time. The ending's
// callback is not part of m_Subscriptions and is cleared by hand.
void FinishSectionLootBoxes::OnDisable() {
    AdvancedSection::OnDisable();
    m_Subscriptions.Clear();
    if (endingHolder && endingHolder->ending) endingHolder->ending->SetOnComplete(nullptr);
}

// ---- The knife on the finish line ----

void FinishSectionLootBoxes::OnEnterFinishRidableLine() {
    LoadProfile(&CameraProfilesManager::finishAimingProfile);
}

void FinishSectionLootBoxes::OnStartDigging() {
    // Set when the cut begins, before it is known whether a spiral will come of it. OnBreakSpirals
    // deals with a cut that yields none.
    spiralCreated = true;
}

void FinishSectionLootBoxes::OnBreakSpirals(const std::vector<BrokenSpiral*>& spirals) {
    // A later break must not replace the spiral the camera follows or start the ending again.
    if (spiralThrown) return;
    // The first spiral is the one thrown.
    finishSpiral = spirals.empty() ? nullptr : spirals.front();
    for (size_t i = 1; i < spirals.size(); ++i)
        if (spirals[i]) Accelerate(spirals[i], Vector3(0, 0, -2.5f));  // the leftovers drift away backwards
    if (!finishSpiral) {
        // A cut too short to make a spiral: once the knife has left the trunk there is nothing
        // left to throw, so the level ends as if the player had not carved (otherwise the level
        // would never complete and the knife would run off the end line).
        if (m_LeftFinishLine) ParkWithoutSpiral(DrawKnifePhysics::main());
        return;
    }
    spiralThrown = true;
    // Init comes only with a real spiral; a parked finish never starts the ending and completes
    // through its own delay instead.
    if (endingHolder && endingHolder->ending) endingHolder->ending->Init();
    if (Controler* controls = Controler::instance) {
        controls->GrowDrawKnife();
        // Locked without a time limit; OnExitEndRidableLine gives the controls back.
        controls->LockControls(Mathf::Infinity);
    }
    // Both lines stop, since the knife may be on either one when the spiral breaks.
    // RidableLinePlayAfter starts them again.
    if (RidableLine* finish = finishRidableLine.get()) finish->isPlaying = false;
    if (RidableLine* end = endRidableLine.get()) end->isPlaying = false;
    LoadProfile(&CameraProfilesManager::finishSpiralProfile);
    if (CameraController::main) CameraController::main->Track(finishSpiral->transform());
}

void FinishSectionLootBoxes::OnExitFinishRidableLine(DrawKnifePhysics* knife) {
    // Set before the early return, because OnBreakSpirals relies on it even if the end line has no
    // speed controller.
    m_LeftFinishLine = true;
    LineSpeedControler* c = SpeedOf(endRidableLine.get());
    if (!c) return;
    if (spiralCreated) {
        // After a cut the knife keeps the end line's own target speed and reaches it at the far
        // end, instead of stopping halfway.
        SetEndLineDeceleration(knife, c->targetSpeed, endRidableLine->lenght());
        return;
    }
    ParkWithoutSpiral(knife);
}

void FinishSectionLootBoxes::ParkWithoutSpiral(DrawKnifePhysics* knife) {
    if (Controler* controls = Controler::instance) {
        controls->GrowDrawKnife();
        controls->LockControls(Mathf::Infinity);
    }
    // Called before the controller check, so the level still completes when the end line has no
    // speed controller.
    LevelComplete(1.0f);
    LineSpeedControler* c = SpeedOf(endRidableLine.get());
    if (!c) return;
    // RidableLinePlayAfter puts the initial target speed back; without that the knife would stay
    // parked.
    c->targetSpeed = 0.0f;
    SetEndLineDeceleration(knife, 0.0f, endRidableLine->lenght() * 0.5f);
}

void FinishSectionLootBoxes::SetEndLineDeceleration(DrawKnifePhysics* knife, float T, float L) {
    LineSpeedControler* c = SpeedOf(endRidableLine.get());
    if (!c) return;
    // The knife's place and speed on the rail it is on now; between the rails (not caught yet)
    // it is at the end line's start with the finish line's speed.
    float x = 0.0f;
    float v = finishRidableLine ? finishRidableLine->v_Fixed : 0.0f;
    if (RidableLine* current = knife ? knife->currentRidableLine.get() : nullptr) {
        x = current->x_Fixed;
        v = current->v_Fixed;
    }
    // Uniform deceleration from v to T over what is left of L: the time at the mean speed, one
    // physics step less. A knife already at or past the point, or not moving forward, keeps the
    // authored deceleration rather than one divided by nothing.
    const float mean = v + (T - v) * 0.5f;
    if (mean <= 1e-5f) return;
    // Example: v 10, T 0, L 20, x 0 and a step of 0.02 s give a mean of 5, a time of 4 - 0.02 =
    // 3.98 s and a Dcc of about -2.51. Dcc is negative when slowing down.
    const float time = (L - x) / mean - Time::fixedDeltaTime();
    if (time <= 1e-5f) return;
    c->Dcc = (T - v) / time;
}

// ---- Completion ----

void FinishSectionLootBoxes::LevelComplete(float delay) {
    // Only the latest wait counts: a new call drops the pending one and its remaining delay.
    StopRoutine(levelCompleteRoutine);
    levelCompleteRoutine = StartRoutine(LevelCompleteAfter(delay));
}

Routine FinishSectionLootBoxes::LevelCompleteAfter(float delay) {
    if (completed) co_return;
    if (delay > 0.0f) co_await WaitForSeconds(delay);
    // Checked again because the level may have been completed during the wait.
    if (completed) co_return;
    LevelCompletion::ReportGameFinished();
    if (Zephrin::IsInterstitialAvailable(true)) {
        // The callback may come after this section is destroyed, hence the Ref instead of a bare
        // `this`. Its bool is ignored, so the level moves on whatever the interstitial's result.
        Zephrin::ShowInterstitial(
            [self = Ref<FinishSectionLootBoxes>(this)](bool) {
                if (!self) return;
                self->HandleNextLevel();
                // Static, so the pointer passed on stays valid after the callback returns.
                static const std::vector<int> providers{0, 1};
                Zephrin::TrackCustomEvent("FS_OnVictoryLootBox", {}, nullptr, &providers);
            },
            false);
    } else {
        HandleNextLevel();
    }
}

void FinishSectionLootBoxes::HandleNextLevel() {
    if (completed) return;
    if (MenuManager::instance) MenuManager::instance->ChangeMenu(MenuType::GAME_WON);
    // Asked before AdvanceLevelNumber, while the manager still stands at the finished level. A
    // bonus level's money is not settled here.
    const bool bonus = LevelManager::instance && LevelManager::instance->isBonusLevel();
    if (!bonus && MoneyManager::instance) MoneyManager::instance->RecoverLevelMoney(1, 0.0f);
    LevelCompletion::AdvanceLevelNumber();
    // Needs the number already moved on, or the finished level would be loaded again.
    LevelCompletion::LoadNextLevel();
    // From here Waiting() can return this section, until NextLevelRequested is set.
    completed = true;
}

// ---- The next level ----

void FinishSectionLootBoxes::GoToNextLevel(float delay) {
    StartRoutine(GoToNextLevelAfter(delay));
}

Routine FinishSectionLootBoxes::GoToNextLevelAfter(float delay) {
    if (delay > 0.0f) co_await WaitForSeconds(delay);
    // Calls are not merged, so several waits may be pending. The flag is tested after the wait and
    // set without another suspension, so the first to wake does the work and the rest leave.
    if (NextLevelRequested) co_return;
    if (MenuManager::instance) MenuManager::instance->ChangeMenu(MenuType::GAME);
    RemoveEnding(0.0f);
    RidableLinePlay(0.5f);
    NextLevelRequested = true;
}

void FinishSectionLootBoxes::RemoveEnding(float delay) {
    StopRoutine(removeEndingRoutine);
    removeEndingRoutine = StartRoutine(RemoveEndingAfter(delay));
}

Routine FinishSectionLootBoxes::RemoveEndingAfter(float delay) {
    if (delay > 0.0f) co_await WaitForSeconds(delay);
    if (endingHolder && endingHolder->ending) endingHolder->ending->Remove();
    if (BrokenSpiral* spiral = finishSpiral.get()) {
        // With the collider off, the rising spiral no longer bumps into things. For a gravity of
        // -9.81 the added upward acceleration is 29.81, which leaves 20.
        if (Collider* collider = spiral->collider()) collider->SetEnabled(false);
        // Rises out of view at 20 units per second squared, whatever the gravity.
        Accelerate(spiral, Vector3::up * 20.0f - Physics::gravity());
    }
}

void FinishSectionLootBoxes::RidableLinePlay(float delay) {
    StopRoutine(ridableLinePlayRoutine);
    ridableLinePlayRoutine = StartRoutine(RidableLinePlayAfter(delay));
}

Routine FinishSectionLootBoxes::RidableLinePlayAfter(float delay) {
    if (delay > 0.0f) co_await WaitForSeconds(delay);
    RidableLine* finish = finishRidableLine.get();
    RidableLine* end = endRidableLine.get();
    // Undoes the stop made in OnBreakSpirals; after a parked finish the lines were not stopped
    // there and this changes nothing.
    if (finish) finish->isPlaying = true;
    if (end) end->isPlaying = true;
    if (LineSpeedControler* c = SpeedOf(finish)) {
        c->targetSpeed = kFinishLineTargetSpeed;
        c->Acc = kFinishLineAcc;
    }
    DrawKnifePhysics* knife = DrawKnifePhysics::main();
    // Only a knife already waiting on the end line needs its target speed back to move off.
    if (knife && end && knife->currentRidableLine.get() == end)
        if (LineSpeedControler* c = SpeedOf(end)) c->targetSpeed = c->initTargetSpeed();
    LoadProfile(&CameraProfilesManager::mainProfile);
    if (CameraController::main && knife && knife->centerOfMass())
        CameraController::main->Track(knife->centerOfMass());
    // Left until now rather than done in HandleNextLevel, so streaming does not resume while the
    // game-won screen is still waiting for the player.
    LevelCompletion::ResetSectionNumber();
    LevelCompletion::AdvanceBackground();
}

void FinishSectionLootBoxes::OnExitEndRidableLine(DrawKnifePhysics* knife) {
    if (knife) {
        // The weights list must match the outline, one entry per point, so it is sized from the
        // circle.
        const std::vector<Vector2> circle = ShapeGenerator::GetCircle(0.5f, 24);
        knife->ChangeShape(circle, std::vector<int>(circle.size(), 1), 1.5f, 0.0f, Ease::InOutExpo);
    }
    if (Controler::instance) Controler::instance->UnlockControls(Mathf::Infinity);
}

}  // namespace game
