/*
 * Runs start-up as two chained routines: the first waits for a flag raised by the configuration
 * loader's callback, the second loads the game scene and publishes progress while it runs. The
 * banner and promotion are requested from the load's completion event, not from the routine.
 * Without a configuration loader the flag stays false, so the second routine is never started.
 */
#include "game/flow/Preload.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/storage/Prefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/MyConstants.h"
#include "game/publisher/Zephrin.h"

namespace game {

REGISTER_COMPONENT(Preload);

Event<float> Preload::OnSceneLoading;

void Preload::Awake() {
    // The routines and both subscriptions belong to this object, so it has to outlive the scene
    // being replaced.
    DontDestroyOnLoad(gameObject());
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    Application::SetTargetFrameRate(60);
    if (RemoteConfigLoader::Instance)
        m_ConfigReady =
            RemoteConfigLoader::Instance->SubscribeOnInitFinishedEvent([this] { m_ShouldLoad = true; });
    else
        Log::Error("Preload: no configuration loader in the start-up scene; the game scene is never loaded");
    StartRoutine(WaitForConfiguration());
}

void Preload::OnDestroy() {
    m_ConfigReady.Unsubscribe();
    m_LoadDone.Unsubscribe();
}

Routine Preload::WaitForConfiguration() {
    co_await WaitUntil([this] { return m_ShouldLoad; });
    // Looked up again, because frames have passed since Awake and the loader may be gone.
    if (RemoteConfigLoader::Instance)
        RemoteConfigLoader::Instance->UnsubscribeOnInitFinishedEvent(m_ConfigReady);
    StartRoutine(LoadMainScene());
}

Routine Preload::LoadMainScene() {
    co_await NextFrame();
    const SceneLoader::Function* loader = SceneLoader::Find();
    // A scene file that does not load would leave the start-up scene running for ever.
    const bool loads = loader || Assets::Load<Template>(m_MainScene);
    std::shared_ptr<AsyncOperation> load = !loads   ? nullptr
                                           : loader ? (*loader)(m_MainScene)
                                                    : SceneManager::LoadSceneAsync(m_MainScene);
    if (!load) {
        Application::Fail("The game scene \"" + m_MainScene + "\" cannot be loaded (" +
                          Assets::DisplayName(m_MainScene + ".json") + "); the game cannot start");
        co_return;
    }
    m_LoadDone = load->completed.Subscribe([this](AsyncOperation&) { OnLoadCompleted(); });
    // An operation that is already done skips the loop, so listeners must not count on a final
    // progress of 1.
    while (!load->isDone()) {
        OnSceneLoading.Invoke(load->progress());
        co_await NextFrame();
    }
}

void Preload::OnLoadCompleted() {
    Zephrin::ShowBanner();
    // A missing key reads as 0, so a new player gets the banner alone.
    if (Prefs::GetInt(MyConstants::SavedKeyNames::levelNumber, 0) > 0) Zephrin::ShowCrossPromo();
}

}  // namespace game
