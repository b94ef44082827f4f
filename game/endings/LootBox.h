#pragma once
// LootBox: one segment of a finish's row of boxes, as the endings and the rows see it. A box has
// an extent along the row (`lenght`) and a diameter (`width`), can be locked so that a hit no
// longer opens it, and announces its opening and closing. `localPosition` is where the box
// starts along the row, in its parent's space (a box whose pivot is its middle converts);
// `cameraCenter` is the world point the camera frames while the box pays.
//
// Implemented by LootBoxCoin (the paying ring) and LootBoxPassiveCylinder (a filler). Listeners
// subscribe to onOpen / onClose and keep the subscription for as long as they listen.
#include <vector>

#include "game/util/GameCommon.h"

namespace game {

class LootBox {
public:
    virtual ~LootBox() = default;

    virtual float lenght() const = 0;
    virtual float width() const = 0;
    virtual bool locked() const = 0;
    virtual void SetLocked(bool locked) = 0;
    virtual Event<LootBox*>& onOpen() = 0;
    virtual Event<LootBox*>& onClose() = 0;
    virtual Vector3 localPosition() const = 0;
    virtual void SetLocalPosition(Vector3 position) = 0;
    virtual Vector3 cameraCenter() const = 0;

    // The boxes among the descendants of `root` (itself included), in hierarchy order.
    static std::vector<Ref<LootBox>> FindIn(const GameObject* root);
};

}  // namespace game
