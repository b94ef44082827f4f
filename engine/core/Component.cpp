/*
 * Handles enabling, coroutines and timed calls for components, plus the helpers that shorten a
 * mangled type name. Activation and scheduling go through the current Runtime, while the component
 * shares ownership of the routines it started so that it can cancel them. Its destructor and
 * MarkDestroyedForOwner both cancel routines before marking it destroyed.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

Component::~Component() {
    StopAllRoutines();
    MarkDestroyed();
}

void Component::MarkDestroyedForOwner() {
    StopAllRoutines();
    MarkDestroyed();
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so a component without an object keeps the setting without
    // involving the runtime.
    if (!gameObject_ || !alive() || removed_) return;
    Runtime& rt = Runtime::Current();
    if (enabled) {
        if (gameObject_->activeInHierarchy() && !rt.constructing()) rt.ActivateComponent(this);
    } else {
        rt.DeactivateComponent(this, false);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    auto state = routine.Release();
    if (!state) return {};
    // Tests the object's active state but not enabled_, so a disabled component on an active
    // object can still start routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !alive()) {
        Log::Error("Coroutine couldn't be started because the game object '",
                   gameObject_ ? gameObject_->name() : "", "' is inactive!");
        state->Cancel();
        return {};
    }
    if (!routines_) routines_ = std::make_unique<std::vector<std::shared_ptr<RoutineState>>>();
    // Finished and cancelled routines are pruned here, on the next start, and not when they end.
    std::erase_if(*routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done || s->cancelled; });
    // Listed before Start, because the routine's first part runs inside it and may call
    // StopAllRoutines, which must find this entry.
    routines_->push_back(state);
    RoutineHandle handle{std::weak_ptr<RoutineState>(state)};
    Runtime::Current().routines().Start(this, state);
    return handle;
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto state = handle.lock();
    // The handle is weak, so a routine already freed is ignored, as is one owned by another
    // component.
    if (!state || state->owner != this) return;
    state->Cancel();
}

void Component::StopAllRoutines() {
    if (!routines_) return;
    // Moved out first, so that code triggered by Cancel cannot alter the vector being looped over.
    auto list = std::move(*routines_);
    routines_->clear();
    for (auto& r : list)
        r->Cancel();
}

void Component::Invoke(std::function<void()> call, float delay) {
    // The due time is absolute: a delay of 2.5 at time 10 gives 12.5. The Ref lets the entry
    // notice that its component is gone.
    Runtime::Current().Schedule(
        {Ref<Component>(this), std::move(call), Time::State().time + delay, 0.0, false, false});
}

void Component::InvokeRepeating(std::function<void()> call, float delay, float rate) {
    Runtime::Current().Schedule({Ref<Component>(this), std::move(call), Time::State().time + delay,
                                 static_cast<double>(rate), true, false});
}

void Component::CancelInvoke() {
    Runtime::Current().CancelScheduled(this);
}

bool Component::IsInvoking() const {
    return Runtime::Current().HasScheduled(this);
}

namespace detail {
std::string Demangle(const char* mangled) {
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = (status == 0 && out) ? out : mangled;
    // __cxa_demangle returns malloc memory that the caller must free; on failure out is null,
    // which free accepts.
    std::free(out);
    return result;
}

std::string UnqualifiedName(const std::string& name) {
    // "game::LevelManager" -> "LevelManager"; template arguments are kept whole.
    int depth = 0;
    // Start of the last part outside angle brackets: in "game::Pool<game::Item>" cut becomes 6 and
    // the inner "::" is skipped at depth 1, leaving "Pool<game::Item>".
    size_t cut = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char ch = name[i];
        if (ch == '<')
            ++depth;
        else if (ch == '>')
            --depth;
        else if (depth == 0 && ch == ':' && i + 1 < name.size() && name[i + 1] == ':')
            cut = i + 2;
    }
    return name.substr(cut);
}
}  // namespace detail

}  // namespace engine
