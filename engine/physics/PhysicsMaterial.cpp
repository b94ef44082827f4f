/*
 * Works out the friction or bounciness of a contact from the two materials, picking one combine
 * mode for both.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

namespace engine {
namespace {
// The enum's declaration order is the ranking, so reordering it changes results. Friction 0.6 with
// Average against 0.2 with Minimum gives 0.2; with both Average it gives 0.4.
float Combine(float a, float b, PhysicsMaterialCombine ma, PhysicsMaterialCombine mb) {
    switch (std::max(ma, mb)) {
        case PhysicsMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicsMaterialCombine::Multiply:
            return a * b;
        case PhysicsMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicsMaterialCombine::Average:
            break;
    }
    return (a + b) * 0.5f;
}
}  // namespace

float PhysicsMaterial::CombineFriction(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.friction, b.friction, a.frictionCombine, b.frictionCombine);
}

float PhysicsMaterial::CombineBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine);
}

}  // namespace engine
