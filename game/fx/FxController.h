#pragma once
// FxController: one of the knife's effects, switched on and off and shaped by its parent (an
// FxShapeController places one child effect on each edge of the knife's outline). The shaping
// calls do nothing unless a kind of effect has a use for them.
#include "engine/math/Vector3.h"
#include "game/util/GameCommon.h"

namespace game {

class FxController : public Component {
public:
    bool IsActive() const { return m_IsActive; }

    // Half the length of the edge the effect covers (scene units).
    virtual void SetWidth(float /*_Width*/) {}
    // Euler degrees of the effect's emitter.
    virtual void SetRotation(Vector3 /*_Rotation*/) {}
    // Particles per unit the effect moves.
    virtual void SetEmission(int /*_Emission*/) {}
    virtual void Activate() = 0;
    virtual void DeActivate() = 0;

protected:
    bool m_IsActive = false;
};

}  // namespace game
