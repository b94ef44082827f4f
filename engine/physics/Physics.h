#pragma once
// Physics: the game's entry to the current runtime's PhysicsWorld (created on first use).
// Settings apply from the next physics step; queries answer at once.
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    // Every layer except "Ignore Raycast" (layer 2).
    static constexpr unsigned kDefaultRaycastLayers = ~(1u << 2);

    // Acceleration of bodies that use gravity, units/s^2; default (0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);

    // Layer-versus-layer matrix (layer indices, see Layers.h); symmetric; all pairs collide by
    // default.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Two colliders that must not touch (until either is disabled; see Collider.h).
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider* a, Collider* b);

    // Closest collider hit by ray within maxDistance among layers in layerMask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e6f,
                        unsigned layerMask = kDefaultRaycastLayers, bool hitTriggers = true);
};

}  // namespace engine
