#pragma once
// Routines: multi-frame procedures written as C++20 coroutines and owned by a component.
//
//   Routine Blink() {
//       renderer->SetEnabled(false);
//       co_await WaitForSeconds(0.2f);      // scaled game time: pauses at time scale 0
//       renderer->SetEnabled(true);
//       co_await NextFrame();
//   }
//   StartRoutine(Blink());
//
// The part before the first co_await runs inside StartRoutine. Waits resume in the frame phases
// the frame loop gives them: next frame, scaled and real seconds, predicates and nested routines
// after Update; WaitForFixedUpdate after each physics step; WaitForEndOfFrame at the end of the
// frame. A wait always lasts at least until a later frame (a zero wait included). A routine ends
// when its body returns, when it is stopped, or with its owner (destroyed or deactivated).
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/Event.h"

namespace engine {

class Component;
class AsyncOperation;

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Predicate, FixedUpdate, EndOfFrame };

struct RoutineState {
    std::coroutine_handle<> handle;
    Component* owner = nullptr;
    WaitKind kind = WaitKind::None;
    double start = 0.0;     // game or real time when the wait began
    double duration = 0.0;  // seconds to wait
    std::function<bool()> predicate;
    uint64_t queuedFrame = 0;  // frame in which the wait began
    bool running = false;
    bool done = false;
    bool cancelled = false;

    ~RoutineState();
    // Destroys the coroutine frame unless it is executing right now.
    void Cancel();
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* self = nullptr;  // owned by the Routine / scheduler; outlives the frame's execution
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            if (self) self->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        // co_await Routine: runs the nested routine under the same owner and waits for its end.
        struct NestedAwaiter {
            std::shared_ptr<RoutineState> child;
            bool await_ready() const { return !child || child->done; }
            void await_suspend(Handle parent);
            void await_resume() const {}
        };
        NestedAwaiter await_transform(Routine nested);
        template <class A>
        A&& await_transform(A&& awaitable) {
            return static_cast<A&&>(awaitable);
        }
    };

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    Routine(Routine&& other) noexcept = default;
    Routine& operator=(Routine&& other) noexcept = default;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    std::shared_ptr<RoutineState> Release() { return std::move(state_); }

private:
    std::shared_ptr<RoutineState> state_;
};

// Safe to keep after the routine ended: running() turns false.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->done && !s->cancelled;
    }
    explicit operator bool() const { return running(); }
    std::shared_ptr<RoutineState> lock() const { return state_.lock(); }
    void Reset() { state_.reset(); }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
// Registers a suspension of the routine `h` with the given wait.
void SuspendRoutine(Routine::Handle h, WaitKind kind, double duration, std::function<bool()> predicate);
}  // namespace detail

struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, WaitKind::NextFrame, 0, nullptr);
    }
    void await_resume() const {}
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, WaitKind::ScaledSeconds, seconds, nullptr);
    }
    void await_resume() const {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, WaitKind::RealSeconds, seconds, nullptr);
    }
    void await_resume() const {}
};

// Checked once per frame, after Update; resumes on the first check that holds (never in the frame
// the wait began).
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, WaitKind::Predicate, 0, predicate);
    }
    void await_resume() const {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        auto p = predicate;
        detail::SuspendRoutine(h, WaitKind::Predicate, 0, [p] { return !p(); });
    }
    void await_resume() const {}
};

struct WaitForFixedUpdate {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, WaitKind::FixedUpdate, 0, nullptr);
    }
    void await_resume() const {}
};

struct WaitForEndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, WaitKind::EndOfFrame, 0, nullptr);
    }
    void await_resume() const {}
};

// A long operation (a scene load) that reports progress each frame. co_await waits for isDone.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Raised once, when the operation finishes, after progress reached 1.
    Event<AsyncOperation&> completed;

    void SetProgress(float p) { progress_ = p; }
    void Finish();

    struct Awaiter {
        std::shared_ptr<AsyncOperation> op;
        bool await_ready() const { return op->isDone(); }
        void await_suspend(Routine::Handle h) const {
            auto op2 = op;
            detail::SuspendRoutine(h, WaitKind::Predicate, 0, [op2] { return op2->isDone(); });
        }
        void await_resume() const {}
    };

private:
    float progress_ = 0.0f;
    bool done_ = false;
};

inline AsyncOperation::Awaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) {
    return AsyncOperation::Awaiter{op};
}

}  // namespace engine
