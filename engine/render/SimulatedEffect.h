#pragma once
// An effect stepped once per frame by the render system, after every LateUpdate (so it sees
// where scripts moved its object this frame) and before drawing: particle systems and trails.
namespace engine {

class SimulatedEffect {
public:
    virtual ~SimulatedEffect() = default;
    // deltaTime is the frame's scaled time (0 while the game is paused by time scale).
    virtual void Simulate(float deltaTime) = 0;
};

}  // namespace engine
