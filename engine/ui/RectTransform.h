#pragma once
// RectTransform: the Transform of every interface object. Besides the local pose it places a
// rectangle against the parent's rectangle:
//   size         = parentSize * (anchorMax - anchorMin) + sizeDelta
//   rect()       = (-pivot * size, size), in local units, relative to the pivot
//   localPosition.xy = parentRect.min + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot)
//                      + anchoredPosition
// anchoredPosition and sizeDelta are what is kept: writing an anchor or the pivot keeps them and
// moves the rectangle, writing localPosition (or the world position) recomputes
// anchoredPosition, so a pose written field by field ends where the writes, in their order, put
// it. localPosition.z is kept by every rectangle write. While a construction scope is open
// (templates being instantiated, objects being copied) the rectangle fields win instead: a
// local position written then only brings its z. Children follow at once when a
// rectangle changes size or place. A parent without a RectTransform counts as an empty
// rectangle at its origin (the root canvas places itself in screen pixels, see Canvas.h).
//
// Units: canvas units (screen pixels divided by the canvas scale factor) inside a canvas.
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform : public ComponentT<RectTransform, Transform> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    template <class V>
    void Fields(V& v) {
        ++rectGeneration_;  // the fields may be written straight through this visit
        v("anchorMin", anchorMin_);
        v("anchorMax", anchorMax_);
        v("anchoredPosition", anchoredPosition_);
        v("sizeDelta", sizeDelta_);
        v("pivot", pivot_);
    }

    // Creates an interface object (with a RectTransform) under parent, placed by its defaults:
    // anchors and pivot at the centre, size 100 x 100.
    static GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Offsets of the lower-left / upper-right corners from their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis by changing sizeDelta, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors this rectangle to one edge of the parent, inset from it, with a fixed size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local units relative to the pivot. Kept between changes: any change of any
    // rectangle (or of a RectTransform's parent or local position) starts a new generation.
    Rect rect() const;
    // Corners in local space / world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the world corners, as a 2D rectangle (screen pixels in an overlay
    // canvas).
    Rect worldRect() const;

    // Re-applies the placement (after authored fields were written directly, or when the parent
    // rectangle changed without notice).
    void Refresh();

protected:
    void OnLocalPoseChanged() override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    // Moves localPosition.xy to where the anchors put it, then lets the children follow.
    void ApplyPlacement();
    void ChildrenFollow();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};

    // The local position this class last wrote or saw, and the parent it was placed against:
    // together they tell a reparenting that kept the local pose from one that kept the world pose.
    Vector3 knownLocal_{0.0f, 0.0f, 0.0f};
    Transform* knownParent_ = nullptr;
    bool placing_ = false;

    static inline uint64_t rectGeneration_ = 1;
    mutable uint64_t rectKeptAt_ = 0;
    mutable Rect rectKept_;
};

}  // namespace engine
