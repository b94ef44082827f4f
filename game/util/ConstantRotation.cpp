/*
 * Turns the object either by setting angles computed from the clock or by adding each frame's step
 * to its current angles.
 */
#include "game/util/ConstantRotation.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(ConstantRotation);

void ConstantRotation::Update() {
    Transform* t = transform();
    if (Synchrone) {
        // The clock in double, wrapped per axis, so angles stay precise in long runs.
        const double clock = Time::timeAsDouble();
        // At 90 degrees per second and a clock of 10 s, 900 wraps to 180. A negative speed gives a
        // negative angle.
        Vector3 e(static_cast<float>(std::fmod(Speed.x * clock, 360.0)),
                  static_cast<float>(std::fmod(Speed.y * clock, 360.0)),
                  static_cast<float>(std::fmod(Speed.z * clock, 360.0)));
        if (UseWorldSpace)
            t->SetEulerAngles(e);
        else
            t->SetLocalEulerAngles(e);
        return;
    }
    // Adds to the present angles, so the starting orientation counts here, while the branch above
    // overwrites it.
    const Vector3 step = Speed * Time::deltaTime();
    if (UseWorldSpace)
        t->SetEulerAngles(t->eulerAngles() + step);
    else
        t->SetLocalEulerAngles(t->localEulerAngles() + step);
}

}  // namespace game
