#pragma once
// The start-up scene's driver: waits until the remote configuration is ready (at the latest 5 s
// of real time after start), then loads the game scene asynchronously, reporting the progress
// every frame until the load is done, and finally asks the publisher layer for its banner (and
// its cross-promotion from level 1 on). Survives the scene load with its routines finished. A
// game scene that does not load ends the run (Application::Fail) instead of leaving an empty
// world.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "game/flow/RuntimeSeam.h"
#include "game/util/GameCommon.h"

namespace game {

// How the game scene is loaded (the engine's asynchronous scene load unless a test installs an
// operation it drives); nullptr when the scene cannot be loaded.
using SceneLoader =
    RuntimeSeam<struct SceneLoaderSeam, std::shared_ptr<AsyncOperation>(const std::string& scene)>;

class Preload : public ComponentT<Preload> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_MainScene", m_MainScene, FieldRule::NamesAsset<Template>(""));
    }
    std::string m_MainScene;  // resource path of the game scene ("Scenes/Game")

    // Loading progress, 0 to 1, once per frame while the game scene loads.
    static Event<float> OnSceneLoading;

    bool shouldLoad() const { return m_ShouldLoad; }

    // Keeps the object across scene loads, keeps the screen awake, aims at 60 frames a second and
    // starts waiting for the configuration.
    void Awake() override;
    void OnDestroy() override;

private:
    Routine WaitForConfiguration();
    Routine LoadMainScene();
    void OnLoadCompleted();

    bool m_ShouldLoad = false;
    Subscription m_ConfigReady;
    Subscription m_LoadDone;
};

}  // namespace game
