/*
 * Places a rectangle against its parent's and keeps the anchored values and the local position in
 * step, in both directions. Setters store a value, raise the generation shared by all
 * RectTransforms where the rectangle may change, and call ApplyPlacement, which writes the local
 * position and recurses into the children. Position writes from elsewhere arrive in
 * OnLocalPoseChanged, which works back to the anchored position; placing_ keeps the class's own
 * writes out of that path. The generation must be raised before anything reads a changed
 * rectangle, because rect() returns its kept copy until then.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject* RectTransform::CreateObject(const std::string& name, Transform* parent) {
    return GameObject::CreateWithTransform(name, std::make_unique<RectTransform>(), parent);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v != anchorMin_) ++rectGeneration_;
    anchorMin_ = v;
    ApplyPlacement();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v != anchorMax_) ++rectGeneration_;
    anchorMax_ = v;
    ApplyPlacement();
}
void RectTransform::SetPivot(Vector2 v) {
    if (v != pivot_) ++rectGeneration_;
    pivot_ = v;
    ApplyPlacement();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    // rect() does not depend on the anchored position, so the kept rectangles stay valid and no
    // new generation is started.
    anchoredPosition_ = v;
    ApplyPlacement();
}
Vector3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    anchoredPosition_ = Vector2(v.x, v.y);
    Vector3 lp = localPosition();
    lp.z = v.z;
    // Without the flag this write would come back through OnLocalPoseChanged, which would
    // recompute the new anchored position from the old x and y.
    placing_ = true;
    SetLocalPosition(lp);
    placing_ = false;
    knownLocal_ = lp;
    ApplyPlacement();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v != sizeDelta_) ++rectGeneration_;
    sizeDelta_ = v;
    ApplyPlacement();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 change = v - offsetMin();
    ++rectGeneration_;
    // The upper-right corner stays put. With size 100, pivot 0.5 and anchored position 0, moving
    // offsetMin from -50 to -30 gives size 80 and position 10, so offsetMax is still 50.
    sizeDelta_ -= change;
    anchoredPosition_ += Vector2::Scale(change, Vector2::one - pivot_);
    ApplyPlacement();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 change = v - offsetMax();
    ++rectGeneration_;
    sizeDelta_ += change;
    anchoredPosition_ += Vector2::Scale(change, pivot_);
    ApplyPlacement();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = ParentRect().size();
    // Takes off what the anchors already span: in a parent 800 wide, anchors 0.25 to 0.75 span
    // 400, so a size of 300 needs a sizeDelta of -100.
    const float delta = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    if (delta != sizeDelta_[i]) ++rectGeneration_;
    sizeDelta_[i] = delta;
    ApplyPlacement();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool farEdge = edge == Edge::Top || edge == Edge::Right;
    ++rectGeneration_;
    anchorMin_[i] = anchorMax_[i] = farEdge ? 1.0f : 0.0f;
    sizeDelta_[i] = size;
    // The position is that of the pivot, so the part of the size between pivot and edge is added
    // to the inset. Top, inset 10, size 40, pivot 0.5 gives -10 - 20 = -30.
    anchoredPosition_[i] = farEdge ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    ApplyPlacement();
}

Rect RectTransform::rect() const {
    // Asked for by every graphic and layout every frame, and recursive through the parents.
    if (rectKeptAt_ == rectGeneration_) return rectKept_;
    Vector2 size = Vector2::Scale(ParentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
    rectKept_ = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    // The counter is shared because a stretched size can depend on a distant ancestor: one change
    // anywhere outdates every kept rectangle, with no need to find the descendants.
    rectKeptAt_ = rectGeneration_;
    return rectKept_;
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = Vector3(r.xMin(), r.yMin(), 0);
    out[1] = Vector3(r.xMin(), r.yMax(), 0);
    out[2] = Vector3(r.xMax(), r.yMax(), 0);
    out[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        out[i] = m.MultiplyPoint3x4(out[i]);
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Rotation or negative scale can make any corner the extreme one, so all four are compared.
    Vector2 lo(c[0].x, c[0].y), hi = lo;
    for (int i = 1; i < 4; ++i) {
        lo = Vector2::Min(lo, Vector2(c[i].x, c[i].y));
        hi = Vector2::Max(hi, Vector2(c[i].x, c[i].y));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void RectTransform::Refresh() {
    ++rectGeneration_;
    knownParent_ = parent();
    ApplyPlacement();
}

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->rect();
    return Rect();
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    // The pivot picks a point between the anchors: 0.25 and 0.75 with pivot 0.5 give 0.5, the
    // middle of the parent.
    Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return pr.min() + Vector2::Scale(pr.size(), a);
}

void RectTransform::ApplyPlacement() {
    Vector2 p = AnchorReference() + anchoredPosition_;
    Vector3 lp = localPosition();
    if (lp.x != p.x || lp.y != p.y) {
        lp.x = p.x;
        lp.y = p.y;
        placing_ = true;
        SetLocalPosition(lp);
        placing_ = false;
    }
    knownLocal_ = lp;
    // Runs even if the position did not move, since a new size or pivot alone shifts what the
    // children's anchors measure against.
    ChildrenFollow();
}

void RectTransform::ChildrenFollow() {
    for (int i = 0, n = childCount(); i < n; ++i)
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->ApplyPlacement();
}

void RectTransform::OnLocalPoseChanged() {
    if (placing_) return;
    // A new parent or a pose written from outside may move rectangles (this one's placement, the
    // parent rectangle it measures against).
    ++rectGeneration_;
    Transform* p = parent();
    // Objects built from templates and copies get their rectangle fields first and their pose
    // after: the fields are what places them, the pose only brings z, rotation and scale.
    if (Runtime::HasCurrent() && Runtime::Current().constructing()) {
        knownParent_ = p;
        ApplyPlacement();
        return;
    }
    Vector3 lp = localPosition();
    // All three components are compared with the last known position; equality means the local
    // pose was kept.
    bool localKept = lp.x == knownLocal_.x && lp.y == knownLocal_.y && lp.z == knownLocal_.z;
    if (p != knownParent_) {
        knownParent_ = p;
        // Kept local pose (a new child, or SetParent without keeping the world pose): the
        // rectangle values stay and the position follows the new parent's rectangle. Kept world
        // pose: the anchored position is what changes.
        if (localKept) {
            ApplyPlacement();
            return;
        }
        anchoredPosition_ = Vector2(lp.x, lp.y) - AnchorReference();
        knownLocal_ = lp;
        // Stretched anchors may give this rectangle another size under the new parent, so the
        // children are placed again.
        ChildrenFollow();
        return;
    }
    // A plain move leaves size and pivot alone, so the children's local positions still hold and
    // are not visited. A change of only rotation or scale ends here too.
    if (!localKept) {
        anchoredPosition_ = Vector2(lp.x, lp.y) - AnchorReference();
        knownLocal_ = lp;
    }
}

}  // namespace engine
