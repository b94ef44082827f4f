#pragma once
// Surface response of a collider: friction and bounciness, and how the two touching colliders'
// values combine (the more specific mode wins: Maximum over Multiply over Minimum over Average).
// A value type held by each collider; the default is a plain wooden surface.
namespace engine {

enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicsMaterial {
    float friction = 0.6f;    // Coulomb coefficient, >= 0
    float bounciness = 0.0f;  // restitution in [0, 1]
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    // The coefficient a contact between materials a and b uses.
    static float CombineFriction(const PhysicsMaterial& a, const PhysicsMaterial& b);
    static float CombineBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b);

    template <class V>
    void Fields(V& v) {
        v("friction", friction);
        v("bounciness", bounciness);
    }
};

}  // namespace engine
