#pragma once
// TransformRandomizer: gives its object a random variation once, on its first frame (scenery
// that must not look copied): the world position moves by a random offset, the local scale and
// the world rotation take random values, each only when its randomizer is active.
//
// A randomizer draws either one number r in [0, 1] for all axes (uniform mode: min + (max - min)
// r, or for rotations the normalised blend of the rotations of min and max by r), or each axis on
// its own between its min and max (x, then y, then z). Rotation bounds are Euler degrees.
#include "game/util/GameCommon.h"

namespace game {

template <class T, class U>
struct Randomizer {
    template <class V>
    void Fields(V& v) {
        v("m_Active", m_Active);
        v("m_ActiveUniformRandom", m_ActiveUniformRandom);
        v("m_Min", m_Min);
        v("m_Max", m_Max);
    }
    bool m_Active = false;
    bool m_ActiveUniformRandom = false;
    T m_Min{};
    T m_Max{};
};

struct RandomizerVector3 : Randomizer<Vector3, Vector3> {
    Vector3 GetRandomValue() const;
};

struct RandomizerQuaternion : Randomizer<Vector3, Quaternion> {
    Quaternion GetRandomValue() const;
};

class TransformRandomizer : public ComponentT<TransformRandomizer> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_RandomizerPosition", m_RandomizerPosition);
        v("m_RandomizerScale", m_RandomizerScale);
        v("m_RandomizerRotation", m_RandomizerRotation);
    }
    RandomizerVector3 m_RandomizerPosition;
    RandomizerVector3 m_RandomizerScale;
    RandomizerQuaternion m_RandomizerRotation;

    void Start() override;
};

}  // namespace game
