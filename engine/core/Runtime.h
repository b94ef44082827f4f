#pragma once
// Runtime: the scenes, the lifecycle bookkeeping and the frame loop. One is current at a time
// (tests make their own); engine modules attach to it as services and phase hooks, so the core
// knows nothing of physics, rendering or tweens.
//
// One frame, Step(realDelta):
//   1. Input hooks (poll events, derive pressed/released edges).
//   2. Advance time (see Time.h).
//   3. Start for every component that became ready.
//   4. Physics steps while the accumulator allows: FixedUpdate of every component, PhysicsStep
//      hooks (transform sync, simulation, joint breaks, contact messages), fixed-update routines.
//   5. PostPhysics hooks (interpolated rigid-body poses).
//   6. PreUpdate hooks (interface events), Update of every component, routines waiting for a frame,
//      a time or a predicate, scheduled calls, Tweens hooks (scaled and unscaled).
//   7. LateUpdate of every component (execution-order key, then creation order), LateUpdate hooks.
//   8. Render hooks.
//   9. End-of-frame routines, EndOfFrame hooks.
//  10. Deferred and due delayed destruction; FrameEnd hooks.
// Components created during a frame get Start at step 3 of the next frame, so nothing runs
// before its Start.
//
// Every Step measures where its time went (RuntimeFrameTimes.h, wall clock): update, fixed,
// late, interface, render and total. Hooks registered with TimeSlot::Interface count as
// interface time and are taken out of their phase. A RuntimeFrameLog attached with SetFrameLog
// receives every frame's times.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeFrameTimes.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

class Scene;
class GameObject;
class Component;
class Object;

enum class Phase {
    Input,
    PhysicsStep,
    PostPhysics,
    PreUpdate,
    Tweens,
    LateUpdate,
    Render,
    EndOfFrame,
    FrameEnd,
    Count
};

// Which part of the frame times a hook's time counts to: its phase's, or the interface's.
enum class TimeSlot { Phase, Interface };

class RuntimeFrameLog;

// Base of engine services attached to a runtime (physics world, tween manager, renderer, ...).
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // Runs one frame. realDeltaSeconds comes from the caller's clock.
    void Step(double realDeltaSeconds);
    // Runs frames of a fixed length.
    void Run(int frames, double frameSeconds = 1.0 / 60.0);
    TimeState& timeState() { return time_; }

    // Scenes.
    Scene* activeScene() const { return activeScene_; }
    Scene* persistentScene() const { return persistentScene_; }
    Scene* CreateScene(const std::string& name);
    void SetActiveScene(Scene* scene);
    // Destroys the scene's objects (OnDisable, OnDestroy) and the scene.
    void UnloadScene(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    void DontDestroyOnLoad(GameObject* object);

    // Destruction. Destroy is deferred to the end of the frame (or to the first frame end once
    // `delay` scaled seconds have passed); DestroyImmediate runs the callbacks and unlinks now
    // (memory is released at the end of the frame, so callers up the stack stay safe).
    void Destroy(Object* object, float delay = 0.0f);
    void DestroyImmediate(Object* object);

    // Construction: while a scope is open, components added get no callbacks; when the outermost
    // scope closes, every registered root gets Awake/OnEnable in depth-first order.
    void BeginConstruction();
    void EndConstruction(GameObject* root);
    bool constructing() const { return constructionDepth_ > 0; }

    // Phase hooks for engine modules; lower order runs first.
    int AddHook(Phase phase, std::function<void()> hook, int order = 0, TimeSlot slot = TimeSlot::Phase);
    void RemoveHook(int id);

    // Bumped whenever the hierarchy changes (objects created, destroyed, reparented or reordered),
    // components come or go, or any of them becomes active and enabled or stops being so: caches
    // of a walk over the tree (the interface's canvases) stay valid while it stays the same.
    uint64_t structureVersion() const { return structureVersion_; }
    void MarkStructureChanged() { ++structureVersion_; }

    // Frame times of the last Step, microseconds.
    const RuntimeFrameTimes& lastFrameTimes() const { return frameTimes_; }
    // Receives every frame's times after its Step (nullptr: none). Not owned.
    void SetFrameLog(RuntimeFrameLog* log) { frameLog_ = log; }
    // The clock the frame times are read from, in seconds (tests give a scripted one); empty:
    // the steady clock.
    void SetFrameClock(std::function<double()> clock) { frameClock_ = std::move(clock); }

    // Services: created on first use, destroyed in reverse creation order after the scenes.
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        services_.push_back({std::type_index(typeid(T)), std::move(owned)});
        return *raw;
    }
    template <class T>
    T* FindService() const {
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.service.get());
        return nullptr;
    }

    RoutineScheduler& routines() { return routines_; }

    // Every live component of type T in every loaded scene (depth-first, roots in order).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Delivers the application messages to every component.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Internals used by GameObject, Component and Transform.
    void RegisterComponent(Component* c);
    // Puts a component into (or takes it out of) the phase lists of what its type overrides.
    void SetListed(Component* c, bool listed);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c, bool stopRoutines);
    void ApplyActivation(const std::vector<Ref<GameObject>>& changed);
    std::unique_ptr<GameObject> DetachObject(GameObject* object);
    void AdoptRoot(std::unique_ptr<GameObject> object, Scene* scene);
    void QueueStart(Component* c);
    struct ScheduledCall {
        Ref<Component> owner;
        std::function<void()> call;
        double due;
        double rate;
        bool repeating;
        bool cancelled;
    };
    void Schedule(ScheduledCall call) { scheduled_.push_back(std::move(call)); }
    void CancelScheduled(Component* owner);
    bool HasScheduled(const Component* owner) const;

private:
    void RunHooks(Phase phase);
    void RunStartPass();
    void RunScheduledCalls();
    void ProcessDestruction();
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void Unregister(Component* c);
    void BeginListBatch();
    void EndListBatch();
    void CollectSubtree(GameObject* root, std::vector<GameObject*>& out);

    static Runtime* current_;
    Runtime* previous_ = nullptr;

    TimeState time_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;

    CallbackList updateList_;
    CallbackList fixedList_;
    CallbackList lateList_;
    std::vector<Ref<Component>> pendingStart_;
    uint64_t nextSequence_ = 1;

    int constructionDepth_ = 0;
    std::vector<Ref<GameObject>> constructedRoots_;

    std::vector<Ref<Object>> destroyQueue_;
    struct DelayedDestroy {
        double due;
        Ref<Object> target;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;

    std::vector<ScheduledCall> scheduled_;

    struct Hook {
        int id;
        int order;
        std::function<void()> fn;
        TimeSlot slot;
    };
    std::vector<Hook> hooks_[static_cast<int>(Phase::Count)];
    int nextHookId_ = 1;

    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<RuntimeService> service;
    };
    std::vector<ServiceEntry> services_;

    RoutineScheduler routines_;
    bool tearingDown_ = false;

    uint64_t structureVersion_ = 1;
    double FrameNow() const;
    RuntimeFrameTimes frameTimes_;
    // Interface time taken inside the phase being measured, seconds.
    double chargedToInterface_ = 0.0;
    RuntimeFrameLog* frameLog_ = nullptr;
    std::function<double()> frameClock_;
};

// Convenience forms the game calls.
inline void Destroy(Object* object, float delay = 0.0f) {
    if (object) Runtime::Current().Destroy(object, delay);
}
inline void DestroyImmediate(Object* object) {
    if (object) Runtime::Current().DestroyImmediate(object);
}
inline void DontDestroyOnLoad(GameObject* object) {
    Runtime::Current().DontDestroyOnLoad(object);
}

// Opens a construction scope for a tree built in code; closing it runs the creation callbacks.
class ConstructionScope {
public:
    ConstructionScope() { Runtime::Current().BeginConstruction(); }
    ~ConstructionScope() { Runtime::Current().EndConstruction(root_); }
    void SetRoot(GameObject* root) { root_ = root; }

private:
    GameObject* root_ = nullptr;
};

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& scene : scenes_)
        for (auto* root : scene->GetRootGameObjects())
            if (includeInactive || root->activeInHierarchy())
                for (auto* t : root->GetComponentsInChildren<T>(includeInactive))
                    out.push_back(t);
    return out;
}
}  // namespace engine
