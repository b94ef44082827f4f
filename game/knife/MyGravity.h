#pragma once
// MyGravity: the knife's own gravity. It turns the engine's gravity off for the rigid body on its
// object and pulls the body itself every physics step, so the knife's fall can be scaled (the
// speed factor scales it by its square) without touching the rest of the world.
//
// Units: scene units per second squared, world axes.
// Frame phases: Awake remembers the authored gravity; Start finds the body; FixedUpdate pulls.
#include "game/util/GameCommon.h"

namespace engine {
class Rigidbody;
}

namespace game {

class MyGravity : public ComponentT<MyGravity> {
public:
    template <class V>
    void Fields(V& v) {
        v("gravity", gravity);
    }
    Vector3 gravity;  // the engine's global gravity when the component is made

    MyGravity();

    // gravity as it was at creation.
    Vector3 initGravity() const { return m_InitGravity; }
    Rigidbody* rb() const { return m_Rb.get(); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    Vector3 m_InitGravity;
    Ref<Rigidbody> m_Rb;
};

}  // namespace game
