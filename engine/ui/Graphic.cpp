/*
 * Holds what graphics share: the transform lookup, the rectangle hit test, the default mesh key
 * and the tint fade. The fade needs no update per frame: CrossFadeColor stores its ends and start
 * time, and tint works out the colour when asked.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    // An object keeps its kind of transform for life.
    if (!rectTransformFound_) {
        rectTransform_ = dynamic_cast<RectTransform*>(transform());
        // Kept apart from the pointer so that a failed lookup, which leaves nullptr, is remembered
        // too.
        rectTransformFound_ = true;
    }
    return rectTransform_;
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, local)) return false;
    return rt->rect().Contains(local);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    // Must come before the other fields change, since tint reads them: interrupted halfway from
    // white to black, the new fade starts from grey.
    tintFrom_ = tint();
    tintTo_ = target;
    fadeUnscaled_ = ignoreTimeScale;
    fadeStart_ = ignoreTimeScale ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
    fadeDuration_ = duration > 0.0f ? duration : 0.0f;
}

uint64_t Graphic::MeshKey() {
    return ++uncachedKey_;
}

Color Graphic::tint() const {
    // Also keeps a zero duration out of the division below.
    if (fadeDuration_ <= 0.0f) return tintTo_;
    double now = fadeUnscaled_ ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
    float t = static_cast<float>((now - fadeStart_) / fadeDuration_);
    return Color::Lerp(tintFrom_, tintTo_, t);
}

}  // namespace engine
