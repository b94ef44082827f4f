#pragma once
// Fever: the stepped fever. A gauge (0 to 1) that ticks on real time, faster as it fills (every
// 0.3 s empty down to 0.1 s full): while the knife digs every tick adds m_Acceleration; released,
// the gauge holds for m_DelayBeforeDeceleration seconds and then drains m_Deceleration per frame.
// The fever level (0 to 3 at gauge 0.2, 0.4, 0.7, thresholds exclusive) puts smoke, fire or the
// rainbow on the knife; a rise shakes the camera with a step sound and a medium haptic. A full
// gauge starts the fever: the reward section goes into the track right after the knife's
// section, "FEVER!" pops up, and the gauge stays full until the knife leaves a FeverEnd trigger
// at the reward section's end. Never on the loot-box finish line (Forbidden).
//
// Sits on the knife's root object (FeverEnd looks for it on the knife's collider object). The
// knife template carries both fevers and the run plays one: the continuous FeverV2 unless the
// stepped one was chosen for the run (steppedChosen, --fever stepped). Without
// GameplayConfig.Fever, or when it is not the one chosen, the component removes itself at
// creation.
//
// Frame phases: Awake finds the knife and subscribes to its digging events; Start caches the
// managers and subscribes to the screens; Update ticks on unscaled time; the switch to Decrease
// is a scheduled call on game time.
#include <cfloat>
#include <memory>

#include "engine/assets/Template.h"
#include "game/economy/FeverState.h"
#include "game/flow/MenuType.h"
#include "game/fx/SoundEffect.h"
#include "game/util/GameCommon.h"

namespace game {

class DrawKnifePhysics;
class SoundManager;
class LevelManager;
class MenuManager;

class Fever : public ComponentT<Fever> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_RewardSection", m_RewardSection);
        v("m_FeverTrigger", m_FeverTrigger);
        v("m_FeverStep", m_FeverStep);
        v("m_FeverBuilding", m_FeverBuilding);
        v("m_FeverEffect", m_FeverEffect);
        v("m_Acceleration", m_Acceleration);
        v("m_Deceleration", m_Deceleration);
        v("m_DelayBeforeDeceleration", m_DelayBeforeDeceleration);
        v("m_MinFrequency", m_MinFrequency);
        v("m_MaxFrequency", m_MaxFrequency);
        v("m_MinPitch", m_MinPitch);
        v("m_MaxPitch", m_MaxPitch);
    }
    std::shared_ptr<Template> m_RewardSection;     // inserted when the gauge is full
    std::shared_ptr<SoundEffect> m_FeverTrigger;   // the fever starts
    std::shared_ptr<SoundEffect> m_FeverStep;      // the level rises
    std::shared_ptr<SoundEffect> m_FeverBuilding;  // every tick while digging
    Ref<GameObject> m_FeverEffect;                 // referenced only
    float m_Acceleration = 0.005f;                 // gauge gained per tick while digging
    float m_Deceleration = 0.01f;                  // gauge lost per frame while draining
    float m_DelayBeforeDeceleration = 1.1f;        // seconds between releasing and draining
    float m_MinFrequency = 0.1f;                   // tick interval at a full gauge, seconds
    float m_MaxFrequency = 0.3f;                   // tick interval at an empty gauge
    float m_MinPitch = 0.3f;                       // building sound pitch, empty gauge
    float m_MaxPitch = 1.7f;                       // ... full gauge

    Event<int, int> OnFeverLevelChanged;  // (new level, old level)

    // The run plays the stepped fever instead of the continuous one (a developer choice).
    static bool steppedChosen;

    // ---- State ----
    Ref<DrawKnifePhysics> m_DrawKnifePhysics;
    float m_LastTick = FLT_MAX;  // unscaled time of the last tick
    float m_Progress01 = 0.0f;
    bool m_IsSoundActive = true;
    FeverState m_FeverState = FeverState::Available;
    int m_FeverLevel = 0;

    float Frequency() const;
    float NextTick() const { return m_LastTick + Frequency(); }
    float Pitch() const;
    float Progress01() const { return m_Progress01; }
    // Clamps to [0, 1], derives the level and reports a change of level.
    void SetProgress01(float value);
    int FeverLevel() const { return m_FeverLevel; }
    void SetFeverLevel(int level);
    void ForceFeverState(FeverState state) { m_FeverState = state; }
    // The level a gauge value gives.
    static int LevelOf(float progress);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FeverLevelChange(int _New, int _Old);
    void OnStartDigging();
    void OnStopDigging();
    void OnMenuChange(MenuType _NewMenu, MenuType _OldMenu);
    void StartFever();
    void EffectsOff();
    void EffectOn(int level);
    void OnFinishLineEnter();

    Ref<SoundManager> m_SoundManager;
    Ref<LevelManager> m_LevelManager;
    Ref<MenuManager> m_MenuManager;
    Subscription m_StartDigging;
    Subscription m_StopDigging;
    Subscription m_MenuChange;
    Subscription m_PathElementAdded;
    Subscription m_FinishLine;  // the level's loot-box finish line
};

}  // namespace game
