#pragma once
// ArrowLight: one light of a chain of arrows, on or off by its own material's colour: on shows
// `color`, off the same colour darkened (its HSV value times 1 - darkFactor). Switching is a
// zero-length colour tween after a delay, so lights can be scheduled ahead.
//
// Frame phases: Start takes the renderer's own material and switches off; tweens on game time.
#include <memory>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/util/GameCommon.h"

namespace game {

class ArrowLight : public ComponentT<ArrowLight> {
public:
    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("darkFactor", darkFactor);
    }
    Color color = Color::white;
    float darkFactor = 0.8f;  // 0..1

    Color colorON() const { return color; }
    Color colorOFF() const;
    std::shared_ptr<Material> material;

    void TurnOn(float delay = 0.0f);
    void TurnOff(float delay = 0.0f);

    void Start() override;
    void OnDisable() override;

private:
    Tween Switch(Color target, float delay);
    Tween m_OnTween, m_OffTween;
};

}  // namespace game
