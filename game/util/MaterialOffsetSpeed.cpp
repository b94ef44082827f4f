/*
 * Start caches the renderer's material and each Update adds to its texture offset; without a
 * renderer or material, Update does nothing.
 */
#include "game/util/MaterialOffsetSpeed.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Renderer.h"

namespace game {

REGISTER_COMPONENT(MaterialOffsetSpeed);

void MaterialOffsetSpeed::Start() {
    if (Renderer* r = GetComponent<Renderer>()) m_Material = r->sharedMaterialPtr();
}

void MaterialOffsetSpeed::Update() {
    if (!m_Material) return;
    // Tiling is read again on each call, so a change to it affects the very next step.
    Vector2 scale = m_Material->mainTextureScale();
    Vector2 offset = m_Material->mainTextureOffset();
    const float dt = Time::deltaTime();
    m_Material->SetMainTextureOffset(
        Vector2(offset.x + dt * speed.x * scale.x, offset.y + dt * speed.y * scale.y));
}

}  // namespace game
