// Physics components by name, so templates can place bodies, colliders and joints.
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

REGISTER_COMPONENT(Rigidbody);
REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(SphereCollider);
REGISTER_COMPONENT(CapsuleCollider);
REGISTER_COMPONENT(MeshCollider);
REGISTER_COMPONENT(FixedJoint);

// A collider scaled to nothing has no shape to collide with.
[[maybe_unused]] static const bool kColliderScale = ComponentRegistry::RequireScale(
    "collider", [](const Component& c) { return dynamic_cast<const Collider*>(&c) != nullptr; });

}  // namespace engine
