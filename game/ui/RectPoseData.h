#pragma once
// One pose of a rectangle transform. In a file, a field left out (or written as "NaN") takes the
// element's own look when the element is created, so a pose only names what differs from how
// the element is laid out, e.g. {"AnchoredPosition": [-1200, 0]} to come in from the left.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace game {

struct RectPoseData {
    engine::Vector3 LocalPosition = Unset3();
    engine::Vector2 AnchoredPosition = Unset2();
    engine::Vector2 SizeDelta = Unset2();
    engine::Vector2 AnchorMin = Unset2();
    engine::Vector2 AnchorMax = Unset2();
    engine::Vector2 Pivot = Unset2();
    engine::Vector3 LocalScale = Unset3();
    engine::Quaternion LocalRotation = UnsetRotation();

    template <class V>
    void Fields(V& v) {
        v("LocalPosition", LocalPosition);
        v("AnchoredPosition", AnchoredPosition);
        v("SizeDelta", SizeDelta);
        v("AnchorMin", AnchorMin);
        v("AnchorMax", AnchorMax);
        v("Pivot", Pivot);
        v("LocalScale", LocalScale);
        v("LocalRotation", LocalRotation);
    }

    // Copies the eight fields from the rectangle, in this order: local position, anchor min,
    // anchor max, pivot, anchored position, size delta, local rotation, local scale.
    void PullFromTransform(const engine::RectTransform* rect);
    // Writes all eight back in the same order.
    void PushToTransform(engine::RectTransform* rect) const;
    // Takes the rectangle's values for the fields that were left unset.
    void FillUnset(const engine::RectTransform* rect);

    static engine::Vector2 Unset2();
    static engine::Vector3 Unset3();
    static engine::Quaternion UnsetRotation();
};

}  // namespace game
