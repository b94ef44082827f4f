/*
 * Picks the current theme from a configured set, colours the scene with it and supplies its
 * sections to the scenery path. Start settles the set index, creates the path if there is none and
 * applies the theme. The theme is looked up afresh on each call, so a changed saved number affects
 * the next section at once but the colours only at the next ResetBackground.
 */
#include "game/fx/BackgroundManager.h"

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Prefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/ProgressJauge.h"
#include "game/flow/MyConstants.h"
#include "game/fx/RenderEnvironment.h"
#include "game/track/BackgroundPath.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(BackgroundManager);
REGISTER_ACTION(BackgroundManager, "ResetBackground", &BackgroundManager::ResetBackground);
REGISTER_ACTION(BackgroundManager, "OnRewardCollected", &BackgroundManager::OnRewardCollected);

BackgroundManager* BackgroundManager::instance = nullptr;
bool BackgroundManager::startInNightMode = false;

void BackgroundManager::Awake() {
    instance = this;
    LevelBackground::SetInstance(this);
    m_RewardCollected =
        ProgressJauge::OnRewardCollected.Subscribe([this](const ProgressData*) { OnRewardCollected(); });
}

void BackgroundManager::OnDestroy() {
    m_RewardCollected.Unsubscribe();
    // Each registration is cleared only if it is still this object, so a manager destroyed late
    // does not wipe out its successor.
    if (instance == this) instance = nullptr;
    if (LevelBackground::Instance() == this) LevelBackground::SetInstance(nullptr);
}

bool BackgroundManager::zoning() const {
    // The same value also picks the set in Start: index 2 selects the third set, if there is one,
    // but without zoning.
    return RemoteConfigLoader::VisualConfig.ZoningPoolIndex == 1;
}

int BackgroundManager::backgroundNumber() const {
    // With zoning the theme follows its own saved number; otherwise it follows the level number.
    return Prefs::GetInt(
        zoning() ? MyConstants::SavedKeyNames::backgroundNumber : MyConstants::SavedKeyNames::levelNumber, 0);
}

void BackgroundManager::SetBackgroundNumber(int v) {
    if (v >= 0 && v != backgroundNumber()) Prefs::SetInt(MyConstants::SavedKeyNames::backgroundNumber, v);
}

Background* BackgroundManager::currentBackground() const {
    // Start falls back to index 0 even when the list is empty, so the range has to be checked
    // here.
    if (m_BackgroundsIndex < 0 || m_BackgroundsIndex >= static_cast<int>(m_BackgroundsData.size()))
        return nullptr;
    const BackgroundsData* set = m_BackgroundsData[m_BackgroundsIndex].get();
    if (!set || set->m_Backgrounds.empty()) return nullptr;
    return set
        ->m_Backgrounds[MyLib::LoopIndex(backgroundNumber(), static_cast<int>(set->m_Backgrounds.size()))]
        .get();
}

void BackgroundManager::Start() {
    const int index = RemoteConfigLoader::VisualConfig.ZoningPoolIndex;
    m_BackgroundsIndex = index >= 0 && index < static_cast<int>(m_BackgroundsData.size()) ? index : 0;
    if (!m_BackgroundPath) CreatePath();
    ResetBackground();
}

void BackgroundManager::CreatePath() {
    GameObject* path = pathRef ? Instantiate(pathRef) : nullptr;
    if (!path) return;
    path->SetName(kPathName);
    m_BackgroundPath.Reset(path->GetComponent<AdvancedPath>());
    // A path of another type is kept, but it does not get this manager as its source.
    if (auto* scenery = dynamic_cast<BackgroundPath*>(m_BackgroundPath.get())) scenery->source.Reset(this);
}

void BackgroundManager::ResetBackground() {
    Background* bg = currentBackground();
    if (!bg) return;
    // The sky of the theme is the one drawn (cameras clearing with the sky show it).
    if (bg->skyboxMat) RenderSettings::SetSkybox(bg->skyboxMat);
    // Must come before the night switch below, whose sky and fog tweens replace the ones started
    // here.
    bg->ApplyColors(1.0f);
    // A run started at night (--night) stays at night through its resets.
    if (startInNightMode) {
        ActivateNightMode(0.0f, true);
        if (RenderEnvironment* env = RenderEnvironment::instance)
            RenderSettings::SetAmbientLight(env->nightAmbientLight);
    }
}

void BackgroundManager::OnRewardCollected() {
    if (!zoning()) return;
    if (AdvancedPath* path = m_BackgroundPath.get()) Destroy(path->gameObject());
    // Dropped before CreatePath, which returns early without a template and would otherwise leave
    // the old path referenced.
    m_BackgroundPath.Reset();
    CreatePath();
    ResetBackground();
}

SectionTemplate BackgroundManager::GetNextSection(const AdvancedPath& path) {
    Background* bg = currentBackground();
    if (!bg || bg->sections.empty()) return nullptr;
    return bg->sections[MyLib::LoopIndex(path.sectionNumber, static_cast<int>(bg->sections.size()))];
}

SectionTemplate BackgroundManager::GetPrevSection(const AdvancedPath& path) {
    Background* bg = currentBackground();
    if (!bg || bg->sections.empty()) return nullptr;
    // Steps back past the sections on the path: with sectionNumber 10 and a count of 4 the index
    // is 5, the one before 6 to 9. It can go negative, as in 2 - 2 - 1 = -1, so the wrapping must
    // cope with that.
    return bg->sections[MyLib::LoopIndex(path.sectionNumber - path.count() - 1,
                                         static_cast<int>(bg->sections.size()))];
}

// Both branches write the same three channels, so switching back midway replaces the running
// tweens instead of competing with them. The camera's clear colour and the listed materials are
// not changed here.
void BackgroundManager::ActivateNightMode(float _Duration, bool _IsActive) {
    Background* bg = currentBackground();
    if (!bg) return;
    if (_IsActive) {
        bg->ApplySkyBoxColor(Color(1, 1, 1, 1), _Duration);
        bg->ApplyFogColor(bg->skyboxColor, _Duration);
        bg->BlendSkyBoxTo(0.0f, _Duration);
    } else {
        bg->ApplySkyBoxColor(bg->backgroundColor, _Duration);
        bg->ApplyFogColor(bg->backgroundColor, _Duration);
        bg->BlendSkyBoxTo(1.0f, _Duration);
    }
}

}  // namespace game
