#pragma once
// ConstantRotation: turns its object at Speed degrees per second about each axis (Euler angles,
// world or local). Synchrone objects take their angles from the game clock (Speed x seconds
// since the game started), so all of them stay in step whenever each was created.
#include "game/util/GameCommon.h"

namespace game {

class ConstantRotation : public ComponentT<ConstantRotation> {
public:
    template <class V>
    void Fields(V& v) {
        v("Speed", Speed);
        v("UseWorldSpace", UseWorldSpace);
        v("Synchrone", Synchrone);
    }
    Vector3 Speed;  // degrees per second
    bool UseWorldSpace = false;
    bool Synchrone = false;

    void Update() override;
};

}  // namespace game
