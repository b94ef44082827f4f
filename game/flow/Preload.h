#pragma once
// The start-up scene's driver: waits until the remote configuration is ready (at the latest 5 s
// of real time after start), then loads the game scene asynchronously, reporting the progress
// every frame until the load is done, and finally asks the publisher layer for its banner (and
// its cross-promotion from level 1 on). Survives the scene load with its routines finished.
#include <functional>
#include <memory>
#include <string>

#include "game/util/GameCommon.h"

namespace game {

class Preload : public ComponentT<Preload> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_MainScene", m_MainScene);
    }
    std::string m_MainScene;  // the game scene to load

    // Loading progress, 0 to 1, once per frame while the game scene loads.
    static Event<float> OnSceneLoading;

    // Starts loading a scene by name, replacing the current one; nullptr when it cannot.
    static std::function<std::shared_ptr<AsyncOperation>(const std::string& scene)> sceneLoader;

    bool shouldLoad() const { return m_ShouldLoad; }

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
