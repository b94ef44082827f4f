#pragma once
// Scenes: files of root objects ({"kind": "scene", "objects": [...]}, see Template.h) that
// replace the current scene.
//
//   auto op = SceneManager::LoadSceneAsync("Scenes/Game");
//   op->completed.Subscribe(...);   // or co_await op; read op->progress() each frame
//
// An asynchronous load builds the new scene over the next frames (objectsPerFrame objects each
// frame, at the end of the frame, while the loop keeps updating and rendering), its roots held
// inactive so nothing finds it half-built. Progress rises each frame up to 0.9 while building;
// in the frame after the last object exists the load activates: the new scene becomes the
// active one, every other scene except the kept objects' (DontDestroyOnLoad) is destroyed with
// OnDisable/OnDestroy, then every Awake and OnEnable of the new scene runs, progress reads 1 and
// `completed` is raised. Start of the new scene comes with the next frame, so every Awake runs
// before any Start. Loads asked for while one is running wait their turn.
//
// A scene file that does not load logs its errors and the operation never completes (progress
// stays 0): the current scene keeps running.
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

namespace engine {

class Scene;

class SceneManager {
public:
    // The whole switch at once, inside this call; false (and nothing changes) when the file did
    // not load.
    static bool LoadScene(const std::string& path);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& path);

    static void SetObjectsPerFrame(int count);
    static int objectsPerFrame();
};

}  // namespace engine
