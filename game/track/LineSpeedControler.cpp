/*
 * Steers the speed on a rail toward targetSpeed by writing the rail's acceleration each physics
 * step, unless the knife is missing or dead.
 */
#include "game/track/LineSpeedControler.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "game/knife/DrawKnifePhysics.h"

namespace game {

REGISTER_COMPONENT(LineSpeedControler);

void LineSpeedControler::Awake() {
    m_InitTargetSpeed = targetSpeed;
    m_RidableLine = GetComponent<RidableLine>();
}

void LineSpeedControler::FixedUpdate() {
    RidableLine* rail = m_RidableLine.get();
    if (!rail) return;
    DrawKnifePhysics* knife = rail->drawKnifeFixed.get();
    if (!knife || knife->isDead) return;
    const float v = rail->v_Fixed;
    const float acc = v < targetSpeed ? Acc : (v > targetSpeed ? Dcc : 0.0f);
    // The acceleration that reaches the target in exactly one step; capping at it prevents
    // overshoot. With a 0.02 s step, speed 9.9 and target 10, it is 5, so an Acc of 20 is cut to
    // 5.
    const float need = std::fabs(v - targetSpeed) / Time::fixedDeltaTime();
    rail->a = std::fabs(acc) > need ? std::copysign(need, acc) : acc;
}

}  // namespace game
