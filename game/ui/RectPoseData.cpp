/*
 * Copies a rectangle's layout into a pose and back, with NaN marking the fields that were not
 * given. FillUnset has to run before PushToTransform on a partial pose, because the push writes
 * every field unchecked, NaN included.
 */
#include "game/ui/RectPoseData.h"

#include <cmath>
#include <limits>

namespace game {

using namespace engine;

namespace {
// NaN can be the mark because 0 and negative numbers are ordinary pose values.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// One NaN component makes the whole vector unset: (5, NaN) loses its 5 and takes both values from
// the rectangle. The test needs isnan, as NaN does not compare equal even to itself.
bool Unset(Vector2 v) {
    return std::isnan(v.x) || std::isnan(v.y);
}
bool Unset(Vector3 v) {
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}
bool Unset(Quaternion q) {
    return std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w);
}
}  // namespace

Vector2 RectPoseData::Unset2() {
    return Vector2(kNaN, kNaN);
}
Vector3 RectPoseData::Unset3() {
    return Vector3(kNaN, kNaN, kNaN);
}
Quaternion RectPoseData::UnsetRotation() {
    return Quaternion(kNaN, kNaN, kNaN, kNaN);
}

void RectPoseData::PullFromTransform(const RectTransform* rect) {
    LocalPosition = rect->localPosition();
    AnchorMin = rect->anchorMin();
    AnchorMax = rect->anchorMax();
    Pivot = rect->pivot();
    AnchoredPosition = rect->anchoredPosition();
    SizeDelta = rect->sizeDelta();
    LocalRotation = rect->localRotation();
    LocalScale = rect->localScale();
}

void RectPoseData::PushToTransform(RectTransform* rect) const {
    rect->SetLocalPosition(LocalPosition);
    rect->SetAnchorMin(AnchorMin);
    rect->SetAnchorMax(AnchorMax);
    rect->SetPivot(Pivot);
    rect->SetAnchoredPosition(AnchoredPosition);
    rect->SetSizeDelta(SizeDelta);
    rect->SetLocalRotation(LocalRotation);
    rect->SetLocalScale(LocalScale);
}

// Fields already set are kept: a pose holding just AnchoredPosition (-1200, 0) keeps it and takes
// the other seven from the rectangle.
void RectPoseData::FillUnset(const RectTransform* rect) {
    if (Unset(LocalPosition)) LocalPosition = rect->localPosition();
    if (Unset(AnchorMin)) AnchorMin = rect->anchorMin();
    if (Unset(AnchorMax)) AnchorMax = rect->anchorMax();
    if (Unset(Pivot)) Pivot = rect->pivot();
    if (Unset(AnchoredPosition)) AnchoredPosition = rect->anchoredPosition();
    if (Unset(SizeDelta)) SizeDelta = rect->sizeDelta();
    if (Unset(LocalRotation)) LocalRotation = rect->localRotation();
    if (Unset(LocalScale)) LocalScale = rect->localScale();
}

}  // namespace game
