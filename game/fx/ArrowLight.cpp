/*
 * Switches a light by tweening the colour of its own material, which Start fetches before the
 * first switch-off. On and off have separate tween slots, so both can be pending together.
 */
#include "game/fx/ArrowLight.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace game {

REGISTER_COMPONENT(ArrowLight);

Color ArrowLight::colorOFF() const {
    float h, s, v;
    Color::RGBToHSV(color, h, s, v);
    // With darkFactor 0.8 a fifth of the brightness remains: white becomes a grey of 0.2.
    Color off = Color::HSVToRGB(h, s, v * (1.0f - darkFactor));
    off.a = 1.0f;
    return off;
}

void ArrowLight::Start() {
    if (Renderer* r = GetComponent<Renderer>()) {
        r->material();  // makes slot 0 this renderer's own copy
        material = r->sharedMaterialPtr();
    }
    TurnOff();
}

Tween ArrowLight::Switch(Color target, float delay) {
    std::shared_ptr<Material> m = material;
    if (!m) return Tween();
    return To(
               this, [m] { return m->color(); }, [m](Color c) { m->SetColor(c); }, target, 0.0f)
        .SetDelay(delay);
}

void ArrowLight::TurnOn(float delay) {
    // A scheduled switch-off is left alone here; TurnOn(0) followed by TurnOff(0.25) gives a
    // quarter-second flash.
    m_OnTween.Kill();
    m_OnTween = Switch(colorON(), delay);
}

void ArrowLight::TurnOff(float delay) {
    m_OffTween.Kill();
    m_OffTween = Switch(colorOFF(), delay);
}

void ArrowLight::OnDisable() {
    m_OnTween.Kill();
    m_OffTween.Kill();
}

}  // namespace game
