#pragma once
// CircleLineEffect: an expanding ring drawn by a line renderer (a pooled object, "CircleLineEffect"
// in the shared pool). Played, its radius, width and colour each tween from their start to their
// target with their own delay, duration and easing; it goes back to the pool once the longest of
// the three is over. EffectsManager::CreateCircle hands them out.
//
// Units: radius and width in scene units (the circle lies in the object's local XY plane, around
// its forward axis); seconds of game time.
//
// Frame phases: OnEnable schedules the return to the pool and, with playOnAwake, a play in the
// next Update, so changes made right after taking the ring (colours, stretched timings) apply;
// LateUpdate redraws the circle while playing; OnDisable stops the tweens and puts the authored
// values back, so the next use starts from them.
#include "engine/render/LineRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/util/GameCommon.h"

namespace game {

class CircleLineEffect : public ComponentT<CircleLineEffect> {
public:
    template <class V>
    void Fields(V& v) {
        v("line", line);
        v("radiusInit", radiusInit);
        v("radiusTarget", radiusTarget);
        v("delayRadius", delayRadius);
        v("durationRadius", durationRadius);
        v("easeRadius", easeRadius);
        v("widthInit", widthInit);
        v("widthTarget", widthTarget);
        v("delayWidth", delayWidth);
        v("durationWidth", durationWidth);
        v("easeWidth", easeWidth);
        v("colorInit", colorInit);
        v("colorTarget", colorTarget);
        v("delayColor", delayColor);
        v("durationColor", durationColor);
        v("easeColor", easeColor);
        v("resolution", resolution);
        v("playOnAwake", playOnAwake);
    }
    Ref<LineRenderer> line;
    float radiusInit = 0.0f, radiusTarget = 2.0f;
    float delayRadius = 0.0f, durationRadius = 0.5f;
    Ease easeRadius = Ease::OutExpo;
    float widthInit = 1.0f, widthTarget = 0.0f;
    float delayWidth = 0.0f, durationWidth = 0.0f;
    Ease easeWidth = Ease::OutExpo;
    Color colorInit = Color(1, 1, 1, 1), colorTarget = Color(1, 1, 1, 0);
    float delayColor = 0.2f, durationColor = 0.2f;
    Ease easeColor = Ease::Linear;
    int resolution = 32;
    bool playOnAwake = true;

    float radius = 0.0f;
    float width = 0.0f;
    Tween radiusTween, widthTween, colorTween;
    bool isPlaying = false;

    void Play();
    // Multiplies every delay and duration (a slower ring).
    void Stretch(float factor);
    // The seconds from a play to its end: the longest delay plus duration of the three channels.
    float Lifetime() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Draws after the frame's tweens moved radius and width.
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Authored {
        float radiusInit, radiusTarget, delayRadius, durationRadius;
        float widthInit, widthTarget, delayWidth, durationWidth;
        Color colorInit, colorTarget;
        float delayColor, durationColor;
    };
    Authored Capture() const;
    void Restore(const Authored& a);
    void Draw();

    Authored m_Authored{};
    bool m_PlayPending = false;
};

}  // namespace game
