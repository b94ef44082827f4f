#pragma once
// Keeps every running routine and resumes it in the frame phase its wait belongs to.
// Owned by the Runtime; components reach it through Component::StartRoutine.
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the routine's first segment now (up to its first wait).
    void Start(Component* owner, const std::shared_ptr<RoutineState>& state);

    // After Update: next-frame, scaled and real second, and predicate waits.
    void ResumeFrame();
    // After each physics step.
    void ResumeFixed();
    // At the end of the frame.
    void ResumeEndOfFrame();

    size_t count() const;

private:
    void ResumeMatching(bool (*match)(const RoutineState&));
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Prune();

    std::vector<std::shared_ptr<RoutineState>> states_;
};

}  // namespace engine
