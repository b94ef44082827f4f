/*
 * Feeds the current height and the kept velocity into SmoothDamp each Update, with target() as the
 * goal. Start and the manager's OnInit go through Jump instead, which writes the height directly
 * and leaves velocity as it was.
 */
#include "game/hazards/WaterLeveler.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hazards/WaterLevelManager.h"

namespace game {

REGISTER_COMPONENT(WaterLeveler);

float WaterLeveler::waterHeight() const {
    return transform()->position().y;
}

void WaterLeveler::SetWaterHeight(float y) {
    Vector3 p = transform()->position();
    p.y = y;
    transform()->SetPosition(p);
}

float WaterLeveler::target() const {
    WaterLevelManager* manager = WaterLevelManager::instance;
    // Without a manager the current height is its own target, so Jump changes nothing.
    return manager ? manager->height() + offset : waterHeight();
}

void WaterLeveler::Start() {
    Jump();
    if (WaterLevelManager* manager = WaterLevelManager::instance)
        m_Init = manager->OnInit.Subscribe([this] { Jump(); });
}

void WaterLeveler::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    SetWaterHeight(Mathf::SmoothDamp(waterHeight(), target(), velocity, smoothTime, Mathf::Infinity, dt));
}

void WaterLeveler::OnDisable() {
    m_Init.Unsubscribe();
}

}  // namespace game
