/*
 * Registers the light with the RenderSystem while it is enabled and takes its direction from the
 * transform, so rotating the object turns the light.
 */
#include "engine/render/Light.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

REGISTER_COMPONENT(Light);

Vector3 Light::direction() const {
    return transform()->forward();
}
void Light::OnEnable() {
    RenderSystem::Get().Register(this);
}
void Light::OnDisable() {
    RenderSystem::Get().Unregister(this);
}

}  // namespace engine
