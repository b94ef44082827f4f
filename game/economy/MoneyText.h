#pragma once
// The money counter at the top of the screen: the balance in groups of three digits followed by
// the coin icon (inline sprite 0 of the text), pulsing on every change. Registers itself as the
// counter at creation and shows the stored balance then, so coins earned before it existed are
// not lost from view. Flying coins aim at its parent's rectangle.
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/util/GameCommon.h"

namespace game {

class MoneyText : public ComponentT<MoneyText> {
public:
    template <class V>
    void Fields(V& v) {
        v("text", text);
    }
    Ref<Text> text;  // the counter's text; this object's own when not set

    static MoneyText* instance;

    // The rectangle of this object's parent (found at creation).
    RectTransform* parent() const { return m_Parent.get(); }
    // Shows a new balance and pulses: scale 1.3 over 0.05 s (in-sine), back to 1 over 0.2 s
    // (out-expo); a pulse still running is stopped first.
    void SetMoney(int balance);
    // "12 345 <sprite=0>" for 12345.
    static std::string Format(int balance);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<RectTransform> m_Parent;
    Sequence textSequence;
};

}  // namespace game
