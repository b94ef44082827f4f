/*
 * Drives the life of scenes, objects and components and runs the frame loop. ActivateComponent
 * calls Awake and OnEnable, then queues a new component until a start pass calls Start; after that
 * it joins the lists Step walks. Destroy puts its target in a queue that ProcessDestruction
 * empties late in the frame, and removed objects and components wait in the graveyards until it
 * ends. Callbacks can change or destroy almost anything, so the code holds Refs across them and
 * tests the state again afterwards.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeFrameLog.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime() {
    // Runtimes can nest; the one that was current is kept so the destructor can bring it back.
    previous_ = current_;
    current_ = this;
    auto persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent->persistent_ = true;
    persistentScene_ = persistent.get();
    scenes_.push_back(std::move(persistent));
    activeScene_ = CreateScene("Main");
}

Runtime::~Runtime() {
    Runtime* saved = current_;
    // Callbacks run during teardown must find this runtime through Current(), even if another is
    // current at the moment.
    current_ = this;
    // Lets UnloadScene remove the persistent scene and keeps it from creating a replacement scene;
    // without it the loop below would not end.
    tearingDown_ = true;
    // Scenes first (their OnDisable/OnDestroy may still use services), newest first.
    while (!scenes_.empty())
        UnloadScene(scenes_.back().get());
    ProcessDestruction();
    graveyardObjects_.clear();
    graveyardComponents_.clear();
    scheduled_.clear();
    // Popping one at a time fixes the order as last to first.
    while (!services_.empty())
        services_.pop_back();
    current_ = saved == this ? previous_ : saved;
}

Runtime& Runtime::Current() {
    if (!current_) {
        Log::Error("No engine runtime exists");
        std::abort();
    }
    return *current_;
}

bool Runtime::HasCurrent() {
    return current_ != nullptr;
}

// Scenes ---------------------------------------------------------------------------------------

Scene* Runtime::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name));
    return scenes_.back().get();
}

void Runtime::SetActiveScene(Scene* scene) {
    if (scene && !scene->persistent()) activeScene_ = scene;
}

void Runtime::UnloadScene(Scene* scene) {
    if (!scene) return;
    // Roots are destroyed in order; callbacks may add new roots, so loop until empty.
    BeginListBatch();
    int guard = 0;
    // The count ends the loop if callbacks keep adding a root for each one destroyed.
    while (!scene->roots_.empty() && guard++ < 100000) {
        GameObject* root = scene->roots_.front().get();
        DestroyObjectNow(root);
    }
    EndListBatch();
    // Outside teardown the persistent scene is emptied but stays in place.
    if (scene->persistent() && !tearingDown_) return;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    // Keeps the scene in memory until the function returns, while scenes_ no longer lists it.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == scene) {
        activeScene_ = nullptr;
        // There is no break, so the last non-persistent scene in the list becomes the active one.
        for (auto& s : scenes_)
            if (!s->persistent()) activeScene_ = s.get();
        if (!activeScene_ && !tearingDown_) activeScene_ = CreateScene("Untitled");
    }
    if (persistentScene_ == scene) persistentScene_ = nullptr;
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object || !persistentScene_) return;
    // A scene owns only roots, so passing a child moves its whole hierarchy.
    GameObject* root = object->transform()->root()->gameObject();
    if (root->scene() == persistentScene_) return;
    auto owned = DetachObject(root);
    AdoptRoot(std::move(owned), persistentScene_);
}

// Hands ownership to the caller, or returns null if the object is not in its parent's or scene's
// list. The parent and scene fields keep their old values; AdoptRoot sets them for the root's new
// place.
std::unique_ptr<GameObject> Runtime::DetachObject(GameObject* go) {
    ++structureVersion_;
    auto& list = go->parent_ ? go->parent_->children_ : go->scene()->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == go) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Runtime::AdoptRoot(std::unique_ptr<GameObject> object, Scene* scene) {
    ++structureVersion_;
    if (!scene) scene = activeScene_ ? activeScene_ : CreateScene("Untitled");
    object->parent_ = nullptr;
    object->scene_ = scene;
    scene->roots_.push_back(std::move(object));
}

// Lifecycle ------------------------------------------------------------------------------------

void Runtime::RegisterComponent(Component* c) {
    ++structureVersion_;
    c->sequence_ = nextSequence_++;
    c->order_ = c->ExecutionOrder();
    // The mask is cached here and SetListed goes by this copy, so adding to and removing from the
    // lists always agree.
    c->mask_ = c->CallbackMask();
}

void Runtime::SetListed(Component* c, bool listed) {
    // Repeated calls do nothing, so a component is not added twice; one without callbacks is never
    // marked as listed.
    if (c->listed_ == listed || c->mask_ == 0) return;
    c->listed_ = listed;
    if (listed) {
        if (c->mask_ & kCallbackUpdate) updateList_.Add(c);
        if (c->mask_ & kCallbackFixedUpdate) fixedList_.Add(c);
        if (c->mask_ & kCallbackLateUpdate) lateList_.Add(c);
    } else {
        if (c->mask_ & kCallbackUpdate) updateList_.Remove(c);
        if (c->mask_ & kCallbackFixedUpdate) fixedList_.Remove(c);
        if (c->mask_ & kCallbackLateUpdate) lateList_.Remove(c);
    }
}

void Runtime::BeginListBatch() {
    updateList_.BeginBatch();
    fixedList_.BeginBatch();
    lateList_.BeginBatch();
}

void Runtime::EndListBatch() {
    updateList_.EndBatch();
    fixedList_.EndBatch();
    lateList_.EndBatch();
}

void Runtime::Unregister(Component* c) {
    ++structureVersion_;
    // From here on ActivateComponent and RunStartPass skip the component, even if it still waits
    // in pendingStart_.
    c->removed_ = true;
    SetListed(c, false);
}

void Runtime::QueueStart(Component* c) {
    pendingStart_.push_back(Ref<Component>(c));
}

// Can be called repeatedly: awoken_ limits Awake to one call and onState_ limits OnEnable to one
// per switch-on. A component that has already started goes straight back into the lists, while a
// new one waits for its Start.
void Runtime::ActivateComponent(Component* c) {
    if (!c || !c->alive() || c->removed_) return;
    // While objects are being built nothing wakes up; EndConstruction makes this call again for
    // the finished tree.
    if (constructionDepth_ > 0) return;
    Ref<Component> ref(c);
    if (!c->awoken_) {
        // Set before the call, so that Awake can lead back here without running twice.
        c->awoken_ = true;
        c->Awake();
        if (!ref || c->removed_) return;
    }
    // Tested after Awake, which may have disabled the component or its object, or already enabled
    // it through a nested call.
    if (c->enabled_ && !c->onState_ && c->gameObject_->activeInHierarchy_) {
        c->onState_ = true;
        ++structureVersion_;
        c->OnEnable();
        if (!ref || c->removed_) return;
        if (!c->started_)
            QueueStart(c);
        else if (c->onState_)
            SetListed(c, true);
    }
}

void Runtime::DeactivateComponent(Component* c, bool stopRoutines) {
    if (!c || !c->alive()) return;
    Ref<Component> ref(c);
    if (c->onState_) {
        // Cleared before OnDisable so a nested deactivation does not call it again. A pending
        // Start stays queued, and RunStartPass drops it if the component is still off.
        c->onState_ = false;
        ++structureVersion_;
        SetListed(c, false);
        c->OnDisable();
        if (!ref) return;
    }
    if (stopRoutines) c->StopAllRoutines();
}

void Runtime::ApplyActivation(const std::vector<Ref<GameObject>>& changed) {
    ++structureVersion_;
    for (auto& ref : changed) {
        GameObject* go = ref.get();
        if (!go) continue;
        // A copy of the list, since the callbacks may add or remove components on this object.
        std::vector<Ref<Component>> comps;
        for (auto& c : go->components_)
            comps.emplace_back(c.get());
        for (auto& c : comps) {
            if (!c || !ref) continue;
            // Read anew for each component, because an earlier callback may have switched the
            // object again.
            if (go->activeInHierarchy_)
                ActivateComponent(c.get());
            else
                DeactivateComponent(c.get(), true);
        }
    }
}

void Runtime::BeginConstruction() {
    ++constructionDepth_;
}

void Runtime::EndConstruction(GameObject* root) {
    if (root) constructedRoots_.emplace_back(root);
    // Only the outermost call goes on. With two nested constructions, the inner call stores its
    // root and returns at depth 1; the outer one brings the depth to 0 and activates both, inner
    // root first.
    if (--constructionDepth_ > 0) return;
    // Moved out first because an Awake or OnEnable may construct more objects and fill the list
    // again.
    auto roots = std::move(constructedRoots_);
    constructedRoots_.clear();
    for (auto& r : roots) {
        if (!r) continue;
        std::vector<GameObject*> subtree;
        CollectSubtree(r.get(), subtree);
        // The raw pointers become Refs before the first callback, which could destroy any of them.
        std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
        for (auto& o : refs) {
            // Inactive objects are passed over, so their components get Awake only when they are
            // activated later.
            if (!o || !o->activeInHierarchy_) continue;
            std::vector<Ref<Component>> comps;
            for (auto& c : o->components_)
                comps.emplace_back(c.get());
            for (auto& c : comps)
                if (c && o) ActivateComponent(c.get());
        }
    }
}

// Lists a parent before its children, depth first, which sets the order of activation and
// destruction callbacks. The raw pointers hold only until something is freed, so callers wrap them
// in Refs before running callbacks.
void Runtime::CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (auto& child : root->children_)
        CollectSubtree(child.get(), out);
}

// Frame loop -------------------------------------------------------------------------------------

double Runtime::FrameNow() const {
    if (frameClock_) return frameClock_();
    using namespace std::chrono;
    // A steady clock does not jump when the system time is changed, so the differences taken in
    // Step stay meaningful.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Runtime::Step(double realDeltaSeconds) {
    const double frameStart = FrameNow();
    RuntimeFrameTimes times;
    double mark = frameStart;
    // Seconds of one part since the last mark, without the interface hooks that ran inside it.
    auto part = [&]() {
        const double now = FrameNow();
        // If 5 ms passed and hooks charged 2 ms of it, this returns 3000 microseconds and adds
        // 2000 to times.interface.
        const double seconds = now - mark - chargedToInterface_;
        times.interface += chargedToInterface_ * 1e6;
        chargedToInterface_ = 0.0;
        mark = now;
        return seconds * 1e6;
    };

    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    TimeState& t = time_;
    RunHooks(Phase::Input);

    ++t.frameCount;
    t.unscaledDeltaTime = realDeltaSeconds;
    t.unscaledTime += realDeltaSeconds;
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 0.5, a 0.4 s frame
    // advances time by 0.05 and unscaledTime by 0.4. It also limits how many fixed steps a long
    // frame can cause.
    t.deltaTime = std::min(realDeltaSeconds, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    part();  // input: in the total only

    // Runs before the fixed and update lists, so a component queued by now can be updated in this
    // same frame.
    RunStartPass();
    times.update = part();

    // With a fixed step of 0.02 and time going from 0 to 0.05, two steps run and 0.01 is left for
    // later frames. The small tolerance keeps rounding from delaying a step that is due.
    // fixedDeltaTime must be above zero, or the loop would not end.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9) {
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        fixedList_.ForEach([](Component* c) { c->FixedUpdate(); });
        RunHooks(Phase::PhysicsStep);
        routines_.ResumeFixed();
        t.inFixedStep = false;
    }
    // Keep 0 <= time - fixedTime even when the epsilon let a step through.
    if (t.fixedTime > t.time) t.time = t.fixedTime;
    RunHooks(Phase::PostPhysics);
    times.fixed = part();

    RunHooks(Phase::PreUpdate);
    updateList_.ForEach([](Component* c) { c->Update(); });
    routines_.ResumeFrame();
    RunScheduledCalls();
    RunHooks(Phase::Tweens);
    times.update += part();

    lateList_.ForEach([](Component* c) { c->LateUpdate(); });
    RunHooks(Phase::LateUpdate);
    times.late = part();

    RunHooks(Phase::Render);
    times.render = part();

    routines_.ResumeEndOfFrame();
    RunHooks(Phase::EndOfFrame);

    // Comes after rendering and the end-of-frame hooks, so objects passed to Destroy during the
    // frame stay usable until here, while FrameEnd hooks run after they are gone.
    ProcessDestruction();
    RunHooks(Phase::FrameEnd);
    part();  // end of frame: in the total only
    times.total = (FrameNow() - frameStart) * 1e6;
    frameTimes_ = times;
    if (frameLog_) frameLog_->Add(frameTimes_);
}

void Runtime::Run(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i)
        Step(frameSeconds);
}

void Runtime::RunStartPass() {
    // Moved out so that components queued by a Start wait for the next pass instead of changing
    // the list being walked.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c || c->removed_ || c->started_) continue;
        if (!c->onState_) continue;  // queued again by its next OnEnable
        c->started_ = true;
        c->Start();
        // Start may have disabled or destroyed its own component, so the state is tested again
        // before it is listed.
        if (ref && !c->removed_ && c->onState_) SetListed(c, true);
    }
}

void Runtime::RunScheduledCalls() {
    const double now = time_.time;
    // Fixed up front, so calls scheduled by the callbacks wait for the next pass.
    const size_t n = scheduled_.size();
    for (size_t i = 0; i < n && i < scheduled_.size(); ++i) {
        ScheduledCall& call = scheduled_[i];
        if (call.cancelled) continue;
        Component* owner = call.owner.get();
        if (!owner) {
            call.cancelled = true;
            continue;
        }
        if (call.due > now + 1e-9) continue;
        // The entry stays due while the object is inactive and fires in the first pass after it is
        // active again.
        if (!owner->gameObject()->activeInHierarchy()) continue;
        auto fn = call.call;  // the call may schedule more and reallocate the list
        if (call.repeating) {
            // Adds to the due time, not to now, so the interval does not drift. With due 1.0, rate
            // 0.5 and now 1.6, it fires once, moves to 1.5 and fires again in the next pass.
            if (call.rate > 0)
                scheduled_[i].due += call.rate;
            else
                scheduled_[i].cancelled = true;
        } else {
            // Marked before the call runs, so HasScheduled no longer counts it from inside the
            // callback.
            scheduled_[i].cancelled = true;
        }
        fn();
    }
    std::erase_if(scheduled_, [](const ScheduledCall& c) { return c.cancelled; });
}

void Runtime::CancelScheduled(Component* owner) {
    // Only marks the entries, since erasing them would shift the indices if this is called from
    // within RunScheduledCalls.
    for (auto& c : scheduled_)
        if (c.owner.get() == owner) c.cancelled = true;
}

bool Runtime::HasScheduled(const Component* owner) const {
    for (auto& c : scheduled_)
        if (!c.cancelled && c.owner.get() == owner) return true;
    return false;
}

int Runtime::AddHook(Phase phase, std::function<void()> hook, int order, TimeSlot slot) {
    auto& list = hooks_[static_cast<int>(phase)];
    int id = nextHookId_++;
    Hook h{id, order, std::move(hook), slot};
    // Finds the place after the hooks of equal order, so those run in the order they were added.
    auto it = std::upper_bound(list.begin(), list.end(), h,
                               [](const Hook& a, const Hook& b) { return a.order < b.order; });
    list.insert(it, std::move(h));
    return id;
}

void Runtime::RemoveHook(int id) {
    for (auto& list : hooks_)
        std::erase_if(list, [id](const Hook& h) { return h.id == id; });
}

void Runtime::RunHooks(Phase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    if (list.empty()) return;
    // Hooks may add or remove hooks while this runs; one removed now still gets its call from the
    // copy.
    auto snapshot = list;
    for (auto& h : snapshot) {
        if (h.slot == TimeSlot::Phase) {
            h.fn();
            continue;
        }
        const double start = FrameNow();
        h.fn();
        // Adds up until part() in Step takes this time out of the phase and counts it as interface
        // time.
        chargedToInterface_ += FrameNow() - start;
    }
}

void Runtime::SendApplicationPause(bool paused) {
    for (auto* c : FindObjectsOfType<Component>(true)) {
        // A component destroyed by an earlier callback stays in the graveyard until
        // ProcessDestruction, so its pointer can still be turned into a Ref, which then reads as
        // empty.
        Ref<Component> ref(c);
        if (ref && c->awoken()) c->OnApplicationPause(paused);
    }
}

void Runtime::SendApplicationQuit() {
    for (auto* c : FindObjectsOfType<Component>(true)) {
        Ref<Component> ref(c);
        if (ref && c->awoken()) c->OnApplicationQuit();
    }
}

// Destruction ------------------------------------------------------------------------------------

void Runtime::Destroy(Object* object, float delay) {
    if (!object || !object->alive()) return;
    if (delay > 0.0f) {
        // Measured in scaled game time, so the delay stands still while timeScale is 0.
        delayedDestroy_.push_back({time_.time + delay, Ref<Object>(object)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Keeps an object from being queued twice. A delayed request does not set the flag, so a
        // direct Destroy can still come first.
        if (go->destroyRequested_) return;
        go->destroyRequested_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyRequested_) return;
        // A Transform goes only together with its game object, so the request is refused before
        // the flag is set.
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Can't destroy Transform component of '", c->gameObject()->name(),
                       "'. If you want to destroy the game object, please call 'Destroy' on the game object "
                       "instead.");
            return;
        }
        c->destroyRequested_ = true;
    }
    destroyQueue_.emplace_back(object);
}

// Runs the callbacks at once, but the memory of objects and components remains in the graveyards
// until the next ProcessDestruction.
void Runtime::DestroyImmediate(Object* object) {
    if (!object || !object->alive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
    else
        object->DestroyResource();
}

void Runtime::ProcessDestruction() {
    BeginListBatch();
    // OnDisable and OnDestroy may ask for more destruction, which the next round handles in the
    // same frame. After 64 rounds, whatever is still queued waits for the next call.
    for (int round = 0; round < 64; ++round) {
        // Delayed destroys that are due join this frame's queue.
        for (auto& d : delayedDestroy_) {
            if (d.target && d.due <= time_.time + 1e-9) {
                Object* o = d.target.get();
                // The emptied target marks the entry for removal below. Destroy with no delay adds
                // only to destroyQueue_, so the list being walked does not change.
                d.target.Reset();
                Destroy(o, 0.0f);
            }
        }
        std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.target; });
        if (destroyQueue_.empty()) break;
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
            else
                o->DestroyResource();
        }
    }
    EndListBatch();
    // Freed only after the last round, so pointers to destroyed objects remain usable throughout
    // the callbacks.
    graveyardObjects_.clear();
    graveyardComponents_.clear();
}

// Runs in three steps: OnDisable for the whole subtree, OnDestroy for the whole subtree, then
// unlinking. During the OnDisable calls, no component has yet had its OnDestroy from this pass.
void Runtime::DestroyObjectNow(GameObject* root) {
    if (!root || !root->alive()) return;
    ++structureVersion_;
    std::vector<GameObject*> raw;
    CollectSubtree(root, raw);
    std::vector<Ref<GameObject>> subtree(raw.begin(), raw.end());
    Ref<GameObject> rootRef(root);

    // Every OnDisable of the subtree, then every OnDestroy.
    for (auto& o : subtree) {
        if (!o) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components_)
            comps.emplace_back(c.get());
        for (auto& c : comps) {
            if (c && c->onState_) {
                c->onState_ = false;
                ++structureVersion_;
                SetListed(c.get(), false);
                c->OnDisable();
            }
        }
    }
    for (auto& o : subtree) {
        if (!o) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components_)
            comps.emplace_back(c.get());
        for (auto& c : comps) {
            // A component that never had Awake gets no OnDestroy, and destroyCalled_ stops a
            // nested destroy from calling it again.
            if (c && c->awoken_ && !c->destroyCalled_) {
                c->destroyCalled_ = true;
                c->OnDestroy();
            }
        }
    }
    if (!rootRef) return;  // a callback destroyed it already
    // Unlink: routines stop, scheduled calls die with their Refs, lists drop the components.
    std::vector<GameObject*> now;
    // Collected again because the callbacks may have added or removed children since the first
    // walk.
    CollectSubtree(root, now);
    for (GameObject* o : now) {
        for (auto& c : o->components_) {
            c->StopAllRoutines();
            Unregister(c.get());
            c->MarkDestroyedForOwner();
        }
        o->MarkDestroyed();
    }
    auto owned = DetachObject(root);
    // The graveyard takes over the whole tree, so a callback that destroyed its own object can
    // still return into valid memory.
    if (owned) graveyardObjects_.push_back(std::move(owned));
}

void Runtime::DestroyComponentNow(Component* c) {
    if (!c || !c->alive()) return;
    if (dynamic_cast<Transform*>(c)) return;
    ++structureVersion_;
    Ref<Component> ref(c);
    if (c->onState_) {
        c->onState_ = false;
        SetListed(c, false);
        c->OnDisable();
        // OnDisable may have destroyed this same component, in which case the nested call has
        // already done the rest.
        if (!ref) return;
    }
    if (c->awoken_ && !c->destroyCalled_) {
        c->destroyCalled_ = true;
        c->OnDestroy();
        if (!ref) return;
    }
    c->StopAllRoutines();
    // Has to come before the component is marked dead, because it finds entries through owner
    // Refs, which read as null afterwards.
    CancelScheduled(c);
    Unregister(c);
    c->MarkDestroyedForOwner();
    GameObject* go = c->gameObject_;
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // Moved instead of freed, since one of this component's own methods may still be
            // running.
            graveyardComponents_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

}  // namespace engine
