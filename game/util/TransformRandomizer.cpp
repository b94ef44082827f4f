/*
 * Start draws in a fixed order, position, scale, then rotation, and an inactive randomizer draws
 * nothing, so switching one on or off changes which random numbers the later ones get.
 */
#include "game/util/TransformRandomizer.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(TransformRandomizer);

Vector3 RandomizerVector3::GetRandomValue() const {
    // One draw for all axes keeps proportions: bounds (1, 1, 1) and (2, 2, 2) with a draw of 0.5
    // give (1.5, 1.5, 1.5).
    if (m_ActiveUniformRandom) return m_Min + (m_Max - m_Min) * Random::value();
    return MyLib::RandomVector3(m_Min, m_Max);
}

Quaternion RandomizerQuaternion::GetRandomValue() const {
    if (m_ActiveUniformRandom)
        return Quaternion::Lerp(Quaternion::Euler(m_Min), Quaternion::Euler(m_Max), Random::value());
    return Quaternion::Euler(MyLib::RandomVector3(m_Min, m_Max));
}

void TransformRandomizer::Start() {
    Transform* t = transform();
    if (m_RandomizerPosition.m_Active) t->SetPosition(t->position() + m_RandomizerPosition.GetRandomValue());
    if (m_RandomizerScale.m_Active) t->SetLocalScale(m_RandomizerScale.GetRandomValue());
    if (m_RandomizerRotation.m_Active) t->SetRotation(m_RandomizerRotation.GetRandomValue());
}

}  // namespace game
