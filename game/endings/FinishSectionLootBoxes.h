#pragma once
// FinishSectionLootBoxes: the usual last section of a level. The knife carves a last trunk on the
// finish line; when the spiral breaks off it is thrown into the ending, where it may open one
// loot box that pays coins, while the knife waits on the end line. When the ending reports
// completion the level is complete: the finished game is reported, an interstitial may show, the
// game-won screen opens, the level money is settled, the saved level number moves on and the next
// level's asset is loaded. When the player asks for the next level (a tap on the game-won screen,
// or the bonus screen's multiplier), the ending goes away, both lines move the knife again,
// streaming restarts behind this section and the camera returns to the knife.
//
// States: waiting for the knife -> aiming (on the finish line) -> carving (spiralCreated) ->
// spiral thrown (lines stopped, controls locked) -> ending complete -> completed (game won, next
// level loaded) -> next level requested. A player who never carves is parked at the middle of the
// end line and the level completes 1 s after leaving the finish line.
//
// `main` is the most recent finish section (a weak handle: empty once that section is gone). The
// game-won screen's tap goes to main's GoToNextLevel(0).
//
// Frame phases: subscriptions on the first frame (removed when disabled); line callbacks from
// the rails' physics steps and updates; the timed operations are routines on game time, each
// restarted when called again; the interstitial's callback on a later frame.
#include <vector>

#include "game/carving/BrokenSpiral.h"
#include "game/endings/EndingHolder.h"
#include "game/lines/RidableLine.h"
#include "game/track/AdvancedSection.h"

namespace game {

class DrawKnifePhysics;

class FinishSectionLootBoxes : public ComponentT<FinishSectionLootBoxes, AdvancedSection> {
public:
    template <class V>
    void Fields(V& v) {
        AdvancedSection::Fields(v);
        v("finishRidableLine", finishRidableLine);
        v("endRidableLine", endRidableLine);
        v("endingHolder", endingHolder);
    }
    Ref<RidableLine> finishRidableLine;  // carries the last trunk
    Ref<RidableLine> endRidableLine;     // the knife slows down and waits here
    Ref<EndingHolder> endingHolder;

    static Ref<FinishSectionLootBoxes> main;
    // The finish whose level was completed and whose next level was not asked for yet (the one the
    // knife waits on), else main: the track may already have streamed in a later finish section.
    static FinishSectionLootBoxes* Waiting();

    // Speeds given back when the next level starts.
    static constexpr float kFinishLineTargetSpeed = 32.0f;
    static constexpr float kFinishLineAcc = 20.0f;

    // ---- State ----
    bool completed = false;      // the level has been completed (next level loaded)
    bool spiralCreated = false;  // the knife started digging on the finish line
    bool spiralThrown = false;   // the finish spiral has been thrown into the ending
    Ref<BrokenSpiral> finishSpiral;
    RoutineHandle removeEndingRoutine, ridableLinePlayRoutine, levelCompleteRoutine;
    bool NextLevelRequested = false;

    // After `delay` seconds, once: back to playing, the ending goes, the lines move 0.5 s later.
    void GoToNextLevel(float delay = 0.0f);
    // After `delay` seconds, unless completed: report, maybe an interstitial, then the game-won
    // screen and the next level (HandleNextLevel). Restarts a pending wait.
    void LevelComplete(float delay);
    void RemoveEnding(float delay);
    void RidableLinePlay(float delay);

    // ---- Line callbacks (public for tests that drive a finish without a carving knife) ----
    void OnEnterFinishRidableLine();
    void OnStartDigging();
    void OnBreakSpirals(const std::vector<BrokenSpiral*>& spirals);
    void OnExitFinishRidableLine(DrawKnifePhysics* knife);
    void OnExitEndRidableLine(DrawKnifePhysics* knife);
    void OnEndingComplete() { LevelComplete(0.0f); }

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void Subscribe();
    void HandleNextLevel();
    // The knife is parked at the middle of the end line and the level completes 1 s later.
    void ParkWithoutSpiral(DrawKnifePhysics* knife);
    void SetEndLineDeceleration(DrawKnifePhysics* knife, float targetSpeed, float length);
    Routine GoToNextLevelAfter(float delay);
    Routine LevelCompleteAfter(float delay);
    Routine RemoveEndingAfter(float delay);
    Routine RidableLinePlayAfter(float delay);

    bool m_LeftFinishLine = false;
    Subscriptions m_Subscriptions;
};

}  // namespace game
