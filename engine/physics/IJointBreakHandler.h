#pragma once
// Implemented by components that want to hear that a joint on their object broke. The physics
// world finds them with dynamic_cast among the joint object's components, calls OnJointBreak
// right after the step in which the joint's force went over its break force, then destroys
// the joint.
namespace engine {

class IJointBreakHandler {
public:
    virtual ~IJointBreakHandler() = default;
    // breakForce: the force (newtons, scene units) the joint carried in the step that broke it.
    virtual void OnJointBreak(float breakForce) = 0;
};

}  // namespace engine
