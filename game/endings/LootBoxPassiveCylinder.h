#pragma once
// LootBoxPassiveCylinder: a plain cylinder segment among the boxes (a filler in a row, the base of
// the vertical ending's pillar). It takes part in the layout and nothing else: its lock and its
// open and close events are kept but it never opens.
//
// Its pivot is its middle, so the row's start-point convention is converted here. The cylinder
// model is one unit wide and two units long along the object's local y axis, and the object is
// turned so that this axis lies along the row's forward axis (local rotation (90, 0, 0) in a
// row); the object's scale sizes it: (2 radius, boxLenght / 2, 2 radius), set when the box is
// created (the authoring step, there being no editor).
#include "game/endings/LootBox.h"

namespace game {

class LootBoxPassiveCylinder : public ComponentT<LootBoxPassiveCylinder>, public LootBox {
public:
    template <class V>
    void Fields(V& v) {
        v("boxLenght", boxLenght);
        v("radius", radius);
    }
    float boxLenght = 2.0f;
    float radius = 1.0f;

    float lenght() const override { return boxLenght; }
    float width() const override { return 2.0f * radius; }
    bool locked() const override { return m_Locked; }
    void SetLocked(bool locked) override { m_Locked = locked; }
    Event<LootBox*>& onOpen() override { return m_OnOpen; }
    Event<LootBox*>& onClose() override { return m_OnClose; }
    // The start point: the middle minus half the length along the cylinder's axis.
    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 position) override;
    Vector3 cameraCenter() const override;

    void Awake() override;

private:
    Vector3 HalfLength() const;

    bool m_Locked = false;
    Event<LootBox*> m_OnOpen;
    Event<LootBox*> m_OnClose;
};

}  // namespace game
