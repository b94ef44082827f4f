/*
 * Runs the gauge as a state machine: digging events choose the state, Update turns it into gauge
 * steps, and SetProgress01 passes each step on to the level, its event and its effects. Digging
 * moves between Increase, Momentum and Decrease, but does not leave InProgress or Forbidden. A
 * fever ends when ForceFeverState sets Completed, which the next tick turns into an empty gauge,
 * or when a menu change resets it.
 */
#include "game/economy/Fever.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "game/camera/CameraController.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/FeverStats.h"
#include "game/endings/FinishSectionLootBoxes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MenuManager.h"
#include "game/fx/FxManager.h"
#include "game/fx/HapticManager.h"
#include "game/fx/SoundManager.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/lines/RidableLine.h"
#include "game/track/Path3D.h"
#include "game/ui/TextManager.h"

namespace game {

REGISTER_COMPONENT(Fever);

bool Fever::steppedChosen = false;

// The result is an interval in seconds, not a rate: with the defaults a gauge of 0.5 gives 0.3 -
// 0.2 * 0.5 = 0.2.
float Fever::Frequency() const {
    return m_MaxFrequency + (m_MinFrequency - m_MaxFrequency) * Mathf::Clamp01(m_Progress01);
}

float Fever::Pitch() const {
    return m_MinPitch + (m_MaxPitch - m_MinPitch) * Mathf::Clamp01(m_Progress01);
}

// Accepts values outside 0 to 1, because SetProgress01 passes the unclamped sum. The comparisons
// are strict: exactly 0.4 is still level 1.
int Fever::LevelOf(float progress) {
    if (progress > 1.0f) return 3;
    if (progress < 0.0f) return 0;
    if (progress > 0.7f) return 3;
    if (progress > 0.4f) return 2;
    if (progress > 0.2f) return 1;
    return 0;
}

void Fever::SetProgress01(float value) {
    m_Progress01 = std::clamp(value, 0.0f, 1.0f);
    SetFeverLevel(LevelOf(value));
}

void Fever::SetFeverLevel(int level) {
    if (level == m_FeverLevel) return;
    const int old = m_FeverLevel;
    // Stored before the change is reported, so listeners that ask for FeverLevel already get the
    // new one.
    m_FeverLevel = level;
    FeverLevelChange(level, old);
}

void Fever::Awake() {
    if (!RemoteConfigLoader::GameplayConfig.Fever || !steppedChosen) {
        Destroy(this);
        return;
    }
    m_DrawKnifePhysics = GetComponentInParent<DrawKnifePhysics>();
    if (DrawKnifePhysics* knife = m_DrawKnifePhysics.get()) {
        m_StartDigging = knife->onStartDigging.Subscribe([this] { OnStartDigging(); });
        m_StopDigging = knife->onStopDigging.Subscribe([this] { OnStopDigging(); });
    }
}

void Fever::Start() {
    m_SoundManager = SoundManager::instance;
    m_LevelManager = LevelManager::instance;
    m_MenuManager = MenuManager::instance;
    if (MenuManager* menus = m_MenuManager.get())
        m_MenuChange =
            menus->onMenuChange.Subscribe([this](MenuType now, MenuType old) { OnMenuChange(now, old); });
    LevelManager* levels = m_LevelManager.get();
    if (auto* path = levels ? dynamic_cast<Path3D*>(levels->mainPath.get()) : nullptr)
        m_PathElementAdded = path->OnPathElementAdded.Subscribe([this](PathElement&) {
            // The finish section is looked up at each added path element, since it may not exist
            // yet when Start runs.
            FinishSectionLootBoxes* finish = FinishSectionLootBoxes::main.get();
            RidableLine* line = finish ? finish->finishRidableLine.get() : nullptr;
            if (line)
                m_FinishLine = line->onEnter.Subscribe(
                    [this](RidableLine*, RidableLine*, DrawKnifePhysics*) { OnFinishLineEnter(); });
        });
}

void Fever::OnFinishLineEnter() {
    m_FeverState = FeverState::Forbidden;
    // The state alone leaves running effects on the knife, as no level change follows to clear
    // them.
    EffectsOff();
}

void Fever::OnDestroy() {
    m_StartDigging.Unsubscribe();
    m_StopDigging.Unsubscribe();
    m_MenuChange.Unsubscribe();
    m_PathElementAdded.Unsubscribe();
    m_FinishLine.Unsubscribe();
}

void Fever::Update() {
    const float now = Time::unscaledTime();
    // m_LastTick starts at FLT_MAX, so no tick can pass before the first dig sets it.
    if (now < NextTick()) return;
    if (m_FeverState == FeverState::Forbidden) return;
    if (m_FeverState == FeverState::Increase) {
        // With the defaults the gauge needs 180 ticks from 0.1 to 1, roughly 34 seconds of
        // unbroken digging, as the interval shrinks from 0.28 to 0.1.
        SetProgress01(m_Progress01 + m_Acceleration);
    } else if (m_Progress01 > 0.0f && m_FeverState == FeverState::Decrease) {
        // The tick time is not renewed here: once it has passed, the gauge drains every frame.
        SetProgress01(m_Progress01 - m_Deceleration);
        return;
    }
    // Level 0 is set through SetFeverLevel so that the event fires and the effects go out; the
    // empty gauge then ends this update below.
    if (m_FeverState == FeverState::Completed) {
        m_Progress01 = 0.0f;
        SetFeverLevel(0);
        m_FeverState = FeverState::Available;
    }
    if (m_Progress01 <= 0.0f) return;
    // The InProgress test is what keeps a gauge that stays full from starting a new fever at every
    // tick.
    if (m_Progress01 >= 1.0f && m_FeverState != FeverState::InProgress) StartFever();
    if (m_IsSoundActive && m_SoundManager)
        m_SoundManager->PlaySound(m_FeverBuilding, transform()->position(), 1.0f, Pitch());
    // Momentum ticks also get here: the gauge holds and the building sound is muted, but the light
    // haptic goes on.
    if (HapticManager::instance) HapticManager::instance->LightImpact(10, 0.0f);
    m_LastTick = now;
}

void Fever::StartFever() {
    m_FeverState = FeverState::InProgress;
    ++FeverStats::feversStarted;
    if (LevelManager* levels = m_LevelManager.get()) {
        // The index is capped at the section count, which appends: in the last of 5 sections,
        // currentSectionID 4 gives index 5.
        if (LevelTrack* track = levels->mainPath.get())
            if (m_RewardSection)
                track->Insert(m_RewardSection, std::min(track->currentSectionID() + 1, track->SectionCount()),
                              {}, false);
    }
    if (TextManager* texts = TextManager::instance)
        texts->SpawnText("FEVER!", Color::white, transform()->position() + Vector3::forward * 9.0f, 1.0f,
                         0.0f, 10.0f, true);
    if (m_SoundManager) m_SoundManager->PlaySound(m_FeverTrigger);
    if (HapticManager::instance) HapticManager::instance->HeavyImpact(10, 0.0f);
}

// Clears all effects before lighting the new level's, so two levels never show together. Listeners
// are told even in Forbidden, while the effects stay off. A falling level stops before the shake,
// sound and haptic; a rise to level 2 plays the step at pitch 1.3.
void Fever::FeverLevelChange(int _New, int _Old) {
    OnFeverLevelChanged.Invoke(_New, _Old);
    EffectsOff();
    if (m_FeverState == FeverState::Forbidden) return;
    EffectOn(_New);
    if (_New <= _Old) return;
    if (CameraController::main) CameraController::main->Shake(0.2f, 0.5f, 60.0f, 0.04f);
    if (m_SoundManager)
        m_SoundManager->PlaySound(m_FeverStep, transform()->position(), 0.2f * static_cast<float>(_New),
                                  0.7f + 0.3f * static_cast<float>(_New));
    if (HapticManager::instance) HapticManager::instance->MediumImpact(10, 0.0f);
}

void Fever::EffectsOff() {
    if (DrawKnifePhysics* knife = m_DrawKnifePhysics.get())
        if (FxManager* fx = knife->GetComponentInChildren<FxManager>(true)) fx->DeActivateAll();
}

void Fever::EffectOn(int level) {
    static constexpr FxTypes kByLevel[] = {FxTypes::None, FxTypes::Smoke, FxTypes::Fire, FxTypes::Rainbow};
    // Keeps the table index within 1 to 3; level 0 has nothing to light.
    if (level <= 0 || level > 3) return;
    if (DrawKnifePhysics* knife = m_DrawKnifePhysics.get())
        if (FxManager* fx = knife->GetComponentInChildren<FxManager>(true)) fx->ActivateFx(kByLevel[level]);
}

void Fever::OnStartDigging() {
    m_IsSoundActive = true;
    // Drops the switch to Decrease still pending from the last release; without this, digging
    // again within the delay would start draining in the middle of the dig.
    CancelInvoke();
    if (m_FeverState == FeverState::InProgress || m_FeverState == FeverState::Forbidden) return;
    m_FeverState = FeverState::Increase;
    m_LastTick = Time::unscaledTime();
    // An empty gauge gets a head start of 0.1, still under the 0.2 needed for level 1. A gauge
    // that has not fully drained goes on from where it is.
    if (m_Progress01 == 0.0f) {
        m_Progress01 = 0.1f;
        SetFeverLevel(0);
    }
}

void Fever::OnStopDigging() {
    // Returning before the sound is muted keeps the building sound ticking through a fever, even
    // with the knife released.
    if (m_FeverState == FeverState::InProgress || m_FeverState == FeverState::Forbidden) return;
    m_IsSoundActive = false;
    m_FeverState = FeverState::Momentum;
    Invoke([this] { m_FeverState = FeverState::Decrease; }, m_DelayBeforeDeceleration);
}

void Fever::OnMenuChange(MenuType _NewMenu, MenuType _OldMenu) {
    MenuManager* menus = m_MenuManager.get();
    if (!menus) return;
    if (_NewMenu == menus->GetMenuType(MenuType::GAME)) {
        m_FeverState = FeverState::Available;
        m_Progress01 = 0.0f;
    }
    if (_NewMenu == menus->GetMenuType(MenuType::GAME_OVER)) {
        m_FeverState = FeverState::Available;
        m_Progress01 = 0.0f;
        EffectsOff();
    }
    if (_OldMenu == menus->GetMenuType(MenuType::GAME_OVER)) {
        // Leaving the game-over screen lets go of the old finish line; the next path element added
        // subscribes to the current one, if there is one.
        m_FinishLine.Unsubscribe();
        EffectsOff();
    }
}

}  // namespace game
