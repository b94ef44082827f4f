#pragma once
// AlignOnDrawKnifePosX: an object that slides sideways to stay level with the knife (scenery that
// must stay in view): its world x eases toward the knife's centre-of-mass x minus the object's x
// at its first frame, quickly (0.2 s) when the knife is more than 20 units to its negative-x
// side, slowly (10 s) otherwise; y and z stay.
//
// Frame phases: Start remembers the x; Update eases.
#include "game/util/GameCommon.h"

namespace game {

class AlignOnDrawKnifePosX : public ComponentT<AlignOnDrawKnifePosX> {
public:
    void Start() override;
    void Update() override;

    float initPositionX() const { return m_InitPositionX; }

private:
    float m_InitPositionX = 0.0f;
    float m_Velocity = 0.0f;
};

}  // namespace game
