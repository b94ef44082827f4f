#pragma once
// DrawKnifeCenterOfMass: a child marker of the knife that sits on its rigid body's centre of
// mass while the body is simulated; the camera follows it.
//
// Frame phases: Update.
#include "game/util/GameCommon.h"

namespace engine {
class Rigidbody;
}

namespace game {

class DrawKnifeCenterOfMass : public ComponentT<DrawKnifeCenterOfMass> {
public:
    Rigidbody* rb() const { return m_Rb.get(); }

    // Finds the body among its parents once, then follows its centre of mass unless it is
    // kinematic.
    void Update() override;

private:
    Ref<Rigidbody> m_Rb;
};

}  // namespace game
