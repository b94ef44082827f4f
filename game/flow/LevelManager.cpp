/*
 * Turns the saved level number into a level and feeds its sections to the main track one at a
 * time. The track's own section counter is the shared cursor: GetNextSection and GetPrevSection
 * read it, SetLevelNumber parks it at INT_MAX, and a restart or ResetSectionNumber brings it back
 * to the start of the level. A reset runs in two halves: ResetLevel locks the controls and swaps
 * the track's content, then OnResetComplete, called once the inserted section has arrived, frees
 * the knife and unlocks them.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Application.h"
#include "engine/storage/Prefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/Controler.h"
#include "game/flow/LevelBackground.h"
#include "game/flow/LevelCamera.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/MenuManager.h"
#include "game/flow/MyConstants.h"
#include "game/flow/RunMeter.h"
#include "game/flow/RunReport.h"
#include "game/util/MyRandom.h"

namespace game {

REGISTER_COMPONENT(LevelManager);

LevelManager* LevelManager::instance = nullptr;

namespace {
// The saved level number, which every run reports.
[[maybe_unused]] const bool g_reported = RunReport::Add("level", 20, [] {
    return std::optional(std::to_string(Prefs::GetInt(MyConstants::SavedKeyNames::levelNumber, 0)));
});
}  // namespace

void LevelManager::Awake() {
    instance = this;
    if (!RemoteConfigLoader::LevelDesignConfig.BonusLevel) bonusLevel = nullptr;
    if (!mainPath && pathRef) {
        if (GameObject* path = Instantiate(pathRef)) {
            path->SetName("MainPath");
            mainPath = path->GetComponent<LevelTrack>();
            // The main track is the run's track: its sections and the knife's travel are reported.
            path->AddComponent<RunMeter>();
        }
        if (!mainPath) Log::Error("LevelManager: the main track template has no main track component");
    }
}

void LevelManager::Start() {
    // This only schedules the reset. Its callback needs the start section from currentLevel(),
    // which is loaded further down in this method.
    ResetLevel(0.1f, false);
    if (MenuManager::instance) MenuManager::instance->ChangeMenu(MenuType::START);
    int number = levelNumber();
    if (number < 0) {
        // A bad save must never stop the game from starting: the player goes back to the tutorial.
        Log::Error("LevelManager: the saved level number ", number,
                   " is out of range; starting from level 0");
        Prefs::SetInt(MyConstants::SavedKeyNames::levelNumber, 0);
        number = 0;
    }
    // With 12 authored names, number 11 loads the last of them, and 12 or more load the procedural
    // level.
    const std::string& name = number < static_cast<int>(levels.size()) ? levels[number] : proceduralLevelname;
    if (number < static_cast<int>(levels.size())) {
        loadedLevel = LoadLevel(name);
    } else {
        // Past the authored list currentLevel() reads proceduralLevel, not loadedLevel, so the
        // result has to be kept there as well.
        proceduralLevel = LoadLevel(name);
        loadedLevel = proceduralLevel;
    }
    // Without its level the game would show an empty world: it stops and says why.
    if (!loadedLevel)
        Application::Fail("Level " + std::to_string(number) + " (\"" + name + "\") cannot be loaded (" +
                          Assets::DisplayName(kLevelsFolder + name + ".json") + "); the game cannot start");
}

void LevelManager::OnDisable() {
    // The pending reset's callback captures this, so it is killed before it can run on a disabled
    // manager.
    CancelInvoke();
    m_ResetTimer.Kill();
}

void LevelManager::OnDestroy() {
    // A newer manager may already have registered itself in Awake; its registration must stay.
    if (instance == this) instance = nullptr;
}

int LevelManager::levelNumber() const {
    return Prefs::GetInt(MyConstants::SavedKeyNames::levelNumber, 0);
}

// Negative and unchanged numbers are ignored outright. Any other number ends with the value saved,
// streaming stopped and the loaded flag cleared until a reset or ResetSectionNumber sets it again.
void LevelManager::SetLevelNumber(int value) {
    const int stored = levelNumber();
    if (value < 0 || value == stored) return;
    if (bonusLevelname.empty() || value <= stored || !RemoteConfigLoader::LevelDesignConfig.BonusLevel) {
        m_IsBonusLevel = false;
    } else if (m_IsBonusLevel) {
        // The bonus level does not use up a level number: the ordinary level it preceded follows.
        m_IsBonusLevel = false;
        // If bonus level 5 was just played and 6 is requested, 5 is saved again and now plays as
        // an ordinary level.
        value -= 1;
    } else if (value >= offset && (interval == 0 ? value == offset : (value - offset) % interval == 0)) {
        // With offset 5 and interval 3, the numbers 5, 8 and 11 get here when the stored number is
        // lower.
        m_IsBonusLevel = true;
        // LoadLevel also points loadedLevel at the bonus level, so an authored level that follows
        // has to be loaded again.
        bonusLevel = LoadLevel(bonusLevelname);
    }
    Prefs::SetInt(MyConstants::SavedKeyNames::levelNumber, value);
    if (mainPath) mainPath->SetSectionNumber(kStopStreaming);
    m_IsLevelLoaded = false;
}

// The pointer is borrowed from one of the shared members: do not hold it across a LoadLevel call.
Level* LevelManager::currentLevel() const {
    if (m_IsBonusLevel) return bonusLevel.get();
    if (levelNumber() < static_cast<int>(levels.size())) return loadedLevel.get();
    return proceduralLevel.get();
}

// A level built at run time comes first, then an installed source, then the assets. The result
// replaces loadedLevel even when it is null.
std::shared_ptr<Level> LevelManager::LoadLevel(const std::string& levelName) {
    if (runtimeProceduralLevel && levelName == proceduralLevelname) {
        loadedLevel = runtimeProceduralLevel;
        return loadedLevel;
    }
    const LevelSource::Function* source = LevelSource::Find();
    loadedLevel = source ? (*source)(levelName) : Assets::Load<Level>(kLevelsFolder + levelName);
    return loadedLevel;
}

void LevelManager::ResetSectionNumber() {
    if (mainPath) mainPath->SetSectionNumber(-1);
    m_IsLevelLoaded = true;
}

// A GAME level plays each authored section once; the other types draw a fixed number from their
// pool, whatever its size.
int LevelManager::BodyLength(const Level& level) const {
    if (level.levelType == LevelType::GAME) return static_cast<int>(level.sections.size());
    return RemoteConfigLoader::LevelDesignConfig.ShorterLevels ? 3 : 5;
}

// With a body of 5, counter -1 gives the start section, 0 to 4 the body, 5 the end, and anything
// else nothing, which is how INT_MAX stops streaming.
SectionTemplate LevelManager::GetNextSection() const {
    Level* level = currentLevel();
    if (!level || !mainPath) return nullptr;
    const int n = mainPath->sectionNumber();
    const int length = BodyLength(*level);
    if (n == -1) return level->startSection;
    if (n == length) return level->endSection;
    if (n < 0 || n > length) return nullptr;
    const int count = static_cast<int>(level->sections.size());
    if (level->levelType == LevelType::GAME) return level->sections[n];
    if (count == 0) return nullptr;
    // The seed wraps around like 32-bit arithmetic instead of overflowing: any saved level number
    // and authored seed give a seed, the same one every time.
    const auto seed =
        static_cast<int>(static_cast<uint32_t>(n) + static_cast<uint32_t>(levelNumber()) * 100u +
                         static_cast<uint32_t>(level->seed));
    // The body is at most 5 long here, so the factor 100 keeps the seeds of neighbouring levels
    // apart: position 2 of level 12 with level seed 7 gives 2 + 1200 + 7 = 1209.
    return level->sections[MyRandom::Range(0, count, seed)];
}

SectionTemplate LevelManager::GetPrevSection() const {
    Level* level = currentLevel();
    if (!level || !mainPath) return nullptr;
    const int count = static_cast<int>(level->sections.size());
    // With the counter at 5 and three sections on the track, those are 2, 3 and 4, so the one
    // behind them is 5 - 3 - 1 = 1.
    const int i = mainPath->sectionNumber() - mainPath->SectionCount() - 1;
    if (i == -1) return level->startSection;
    if (i == count) return level->endSection;
    if (i < 0 || i > count) return nullptr;
    return level->sections[i];
}

void LevelManager::ResetLevel(float delay, bool revive) {
    m_ResetTimer.Kill();
    // The callback passes a bool and so picks the immediate overload, not this one again.
    m_ResetTimer = NewSequence()
                       .AppendInterval(delay)
                       .AppendCallback([this, revive] { ResetLevel(revive); })
                       .SetTarget(this);
}

void LevelManager::ResetLevel(bool revive) {
    OnResetLevel.Invoke(revive);
    if (Controler::instance) Controler::instance->LockControls();

    LevelTrack* track = mainPath.get();
    const int c = track ? track->SectionCount() : 0;
    const int current = track ? track->currentSectionID() : 0;
    LevelKnife* oldKnife = LevelKnife::Main();
    if (track && c > 0 && oldKnife && oldKnife->knifeTransform())
        oldKnife->knifeTransform()->SetParent(track->SectionTransform(current));
    // Cleared before the insertion, so that Main() further down can only return a knife registered
    // since, not the one just parked.
    LevelKnife::SetMain(nullptr);

    SectionTemplate chosen;
    // A restart inserts the start section itself, so streaming goes on with body section 0.
    int n = 0;
    if (revive) {
        chosen = reviveSection;
        // Exact in 64 bits, then held in the int range: the counter may stand at 2147483647 (streaming
        // stopped by a level change) when the knife dies.
        const int64_t exact = static_cast<int64_t>(track ? track->sectionNumber() : 0) + current - c;
        // The result is the level position of the section the knife was on. With the counter at 7,
        // four sections on the track (3 to 6) and index 1 current, 7 + 1 - 4 = 4, so section 4
        // follows the revive section.
        n = static_cast<int>(std::clamp<int64_t>(exact, INT_MIN, INT_MAX));
    } else if (Level* level = currentLevel()) {
        chosen = level->startSection;
    }

    if (track && chosen) {
        track->SetAuto(true);
        GameObject* inserted = track->Insert(
            chosen, current, [this] { OnResetComplete(); }, true);
        // Walking down keeps the indices still to be visited valid when an element is removed. The
        // new section is recognised by its transform and stays.
        for (int i = track->SectionCount() - 1; i >= 0; --i) {
            Transform* section = track->SectionTransform(i);
            if (section && inserted && section == inserted->transform()) continue;
            track->RemoveAt(i);
        }
    }

    LevelKnife* knife = LevelKnife::Main();
    if (knife) {
        knife->StopPhysic();
        knife->DisableCollider(Mathf::Infinity, 0.0f);
        if (RemoteConfigLoader::GameplayConfig.InvulnerabilityRevive && revive)
            knife->StartInvulnerability(2, 1.5f);
    }

    if (LevelCamera* camera = LevelCamera::Main()) {
        if (track && knife && knife->knifeTransform() && track->trackTransform()) {
            // The new section is still arriving, so the camera aims at its final position plus the
            // knife's local offset, turned by the section's final rotation.
            Vector3 aim = track->FirstElementRotation() * knife->knifeTransform()->localPosition() +
                          track->trackTransform()->TransformPoint(track->FirstElementFinalPosition());
            camera->Track(aim);
        }
        camera->LoadResetingProfile();
    }
    if (LevelBackground* background = LevelBackground::Instance()) background->ResetBackground();

    // Set after the insertion and removals, so that it overrides whatever they do to the counter.
    if (track) track->SetSectionNumber(n);
    m_IsLevelLoaded = true;
}

// Second half of a reset. The knife is detached from its section before it may jump, and the
// camera goes from the fixed aim point to following the knife.
void LevelManager::OnResetComplete() {
    LevelKnife* knife = LevelKnife::Main();
    if (knife && knife->knifeTransform()) {
        knife->knifeTransform()->SetParent(nullptr);
        knife->SetReadyToJump(true);
    }
    if (Controler::instance) Controler::instance->UnlockControls();
    LevelCamera* camera = LevelCamera::Main();
    if (camera) camera->LoadMainProfile();
    if (camera && knife && knife->centerOfMass()) camera->Track(knife->centerOfMass());
}

}  // namespace game
