#pragma once
// LootBoxEnding: what both endings share. They hold their boxes under `lootBoxesHolder`, collect
// and lock them on their first frame and listen to their openings; a box that opens turns the
// camera to it (profile finishLootBoxProfile, framing the box's cameraCenter) and completes the
// ending 3.5 s later. Completion is a
// timer: Complete(delay) replaces any running countdown by a new one that calls onComplete after
// `delay` seconds (at once for 0 or less), so each call restarts the countdown.
//
// Frame phases: Start collects the boxes; box openings come from the boxes' own routines or
// contacts; the countdown is a routine on game time.
#include <functional>
#include <vector>

#include "game/endings/Ending.h"
#include "game/endings/LootBox.h"
#include "game/util/GameCommon.h"

namespace game {

class LootBoxEnding : public Component, public Ending {
public:
    template <class V>
    void Fields(V& v) {
        v("lootBoxesHolder", lootBoxesHolder);
    }
    Ref<Transform> lootBoxesHolder;  // the boxes are among its descendants

    std::vector<Ref<LootBox>> lootBoxes;  // empty before the first frame

    const std::function<void()>& onComplete() const override { return m_OnComplete; }
    void SetOnComplete(std::function<void()> callback) override { m_OnComplete = std::move(callback); }

    // Restarts the countdown to onComplete.
    void Complete(float delay);
    bool completing() const { return m_CompletionRoutine.running(); }

    void Start() override;
    void OnDestroy() override;

protected:
    // A box of this ending opened, after the camera turned to it and the countdown restarted.
    virtual void OnLootBoxOpen(LootBox*) {}
    void SetLocked(bool locked);

private:
    void OnBoxOpened(LootBox* box);
    Routine CompleteAfter(float delay);

    std::function<void()> m_OnComplete;
    RoutineHandle m_CompletionRoutine;
    Subscriptions m_BoxOpenings;
};

}  // namespace game
