/*
 * Ties a finish's boxes to the camera and to the end of the level: each opening reframes the view,
 * restarts one shared countdown and only then reaches the subclass hook, which can therefore
 * replace the countdown with its own.
 */
#include "game/endings/LootBoxEnding.h"

#include "game/camera/CameraController.h"
#include "game/camera/CameraProfilesManager.h"

namespace game {

void LootBoxEnding::Start() {
    lootBoxes = LootBox::FindIn(lootBoxesHolder ? lootBoxesHolder->gameObject() : nullptr);
    for (const Ref<LootBox>& box : lootBoxes)
        m_BoxOpenings += box->onOpen().Subscribe([this](LootBox* opened) { OnBoxOpened(opened); });
    SetLocked(true);
}

void LootBoxEnding::OnDestroy() {
    m_BoxOpenings.Clear();
}

void LootBoxEnding::SetLocked(bool locked) {
    for (const Ref<LootBox>& box : lootBoxes)
        if (box) box->SetLocked(locked);
}

void LootBoxEnding::OnBoxOpened(LootBox* box) {
    if (CameraProfilesManager::instance)
        CameraProfilesManager::LoadProfile(CameraProfilesManager::instance->finishLootBoxProfile);
    if (CameraController::main) CameraController::main->Track(box->cameraCenter());
    Complete(3.5f);
    OnLootBoxOpen(box);
}

void LootBoxEnding::Complete(float delay) {
    // Stopping the old routine first keeps a single countdown alive: Complete(5) followed 3 s
    // later by Complete(3.5) finishes at 6.5 s, not at 5.
    StopRoutine(m_CompletionRoutine);
    m_CompletionRoutine = StartRoutine(CompleteAfter(delay));
}

Routine LootBoxEnding::CompleteAfter(float delay) {
    if (delay > 0.0f) co_await WaitForSeconds(delay);
    if (m_OnComplete) m_OnComplete();
}

}  // namespace game
