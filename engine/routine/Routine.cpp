/*
 * Runs coroutines through a shared RoutineState that holds the handle, the pending wait and the
 * flags. Start records the owner and runs the first segment; a co_await stores its wait through
 * SuspendRoutine, and a later scheduler pass tests that wait and calls Resume. The state owns the
 * coroutine frame, while the promise keeps only a raw pointer back to the state. A frame must not
 * be destroyed while it executes, so cancelling a running routine leaves the cleanup to Resume.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

RoutineState::~RoutineState() {
    if (handle && !running) {
        auto h = handle;
        handle = nullptr;
        h.destroy();
    }
}

void RoutineState::Cancel() {
    cancelled = true;
    owner = nullptr;
    predicate = nullptr;
    if (handle && !running) {
        // The member is cleared before destroy(), because destructors of the frame's locals run
        // there and could call Cancel again.
        auto h = handle;
        handle = nullptr;
        h.destroy();
    }
}

Routine Routine::promise_type::get_return_object() {
    auto state = std::make_shared<RoutineState>();
    state->handle = Handle::from_promise(*this);
    self = state.get();
    return Routine(std::move(state));
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("Unhandled exception in a routine");
    std::terminate();
}

Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine nested) {
    auto child = nested.Release();
    if (!child) return {nullptr};
    // Cancel clears the owner, so a parent cancelled while running drops the nested routine
    // unstarted and does not wait.
    Component* owner = self ? self->owner : nullptr;
    if (!owner) return {nullptr};
    owner->StartRoutine(Routine(child));
    return {child};
}

void Routine::promise_type::NestedAwaiter::await_suspend(Handle parent) {
    std::weak_ptr<RoutineState> weak = child;
    detail::SuspendRoutine(parent, WaitKind::Predicate, 0, [weak] {
        // A cancelled or vanished child also releases the parent, not only one that ran to its
        // end.
        auto c = weak.lock();
        return !c || c->done || c->cancelled;
    });
}

Routine::~Routine() = default;

void AsyncOperation::Finish() {
    if (done_) return;
    progress_ = 1.0f;
    // Set before Invoke, so listeners see isDone() and a nested Finish returns early.
    done_ = true;
    completed.Invoke(*this);
}

namespace detail {
void SuspendRoutine(Routine::Handle h, WaitKind kind, double duration, std::function<bool()> predicate) {
    RoutineState* s = h.promise().self;
    if (!s) return;
    s->kind = kind;
    s->duration = duration;
    s->predicate = std::move(predicate);
    s->queuedFrame = Time::frameCount();
    s->start = kind == WaitKind::RealSeconds ? Time::unscaledTimeAsDouble() : Time::State().time;
}
}  // namespace detail

// Scheduler ----------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    auto states = std::move(states_);
    for (auto& s : states)
        s->Cancel();
}

void RoutineScheduler::Start(Component* owner, const std::shared_ptr<RoutineState>& state) {
    state->owner = owner;
    // Listed before it runs; the owner must be set by then, since a nested co_await in the first
    // segment reads it.
    states_.push_back(state);
    Resume(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (!state->handle || state->done || state->cancelled) return;
    state->kind = WaitKind::None;
    state->running = true;
    state->handle.resume();
    state->running = false;
    // A finished frame stays suspended at final_suspend until it is destroyed here.
    if (state->done || state->cancelled) {
        auto h = state->handle;
        state->handle = nullptr;
        state->owner = nullptr;
        state->predicate = nullptr;
        if (h) h.destroy();
    }
}

void RoutineScheduler::ResumeMatching(bool (*match)(const RoutineState&)) {
    // Snapshot: routines started or re-queued during this pass wait for a later pass.
    auto snapshot = states_;
    for (auto& s : snapshot) {
        // Checked per entry, since a routine resumed earlier in this pass may have stopped this
        // one.
        if (s->done || s->cancelled || s->running || s->kind == WaitKind::None) continue;
        if (match(*s)) Resume(s);
    }
    Prune();
}

void RoutineScheduler::ResumeFrame() {
    ResumeMatching([](const RoutineState& s) {
        // A wait queued in frame 10 is first tested in frame 11, even with zero duration.
        if (s.queuedFrame >= Time::frameCount()) return false;
        switch (s.kind) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::ScaledSeconds:
                // With start 3.0 and duration 0.5 this holds from time 3.5; the 1e-9 absorbs
                // rounding.
                return Time::State().time - s.start >= s.duration - 1e-9;
            case WaitKind::RealSeconds:
                return Time::unscaledTimeAsDouble() - s.start >= s.duration - 1e-9;
            case WaitKind::Predicate:
                return !s.predicate || s.predicate();
            default:
                return false;
        }
    });
}

void RoutineScheduler::ResumeFixed() {
    ResumeMatching([](const RoutineState& s) { return s.kind == WaitKind::FixedUpdate; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeMatching([](const RoutineState& s) { return s.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Prune() {
    std::erase_if(states_, [](const std::shared_ptr<RoutineState>& s) { return s->done || s->cancelled; });
}

size_t RoutineScheduler::count() const {
    // Ended routines can linger in the list until the next Prune, so they are skipped.
    size_t n = 0;
    for (auto& s : states_)
        if (!s->done && !s->cancelled) ++n;
    return n;
}

}  // namespace engine
