/*
 * Keeps a local pose per object and derives the world matrix, rotation and scale from it on
 * demand. Setters write the local values and mark the whole subtree dirty; world getters refresh
 * the cache first, which pulls in the parents' caches up the chain. World setters convert into the
 * parent's space and end in the local ones. The tree itself lives in the game objects' child lists
 * and the scene's root list, which own the objects, so reparenting and reordering move that
 * ownership.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// Reaches every descendant, so a clean transform has only clean ancestors; UpdateCache relies on
// this when it trusts its own flag alone.
void Transform::MarkDirty() {
    // Children already dirty have dirty subtrees too, except when their own version must still
    // move: always bump versions, since physics reads them.
    dirty_ = true;
    hasChanged = true;
    ++changeVersion_;
    GameObject* go = gameObject();
    if (!go) return;
    for (auto& child : go->children_)
        child->transform()->MarkDirty();
}

// The parent's getters refresh the parent first, so one call cleans the whole chain up to the
// root. Rotation and scale are combined separately instead of being extracted from the matrix:
// parent scale 2 and local scale 3 on an axis give 6, whatever the rotations.
void Transform::UpdateCache() const {
    if (!dirty_) return;
    Transform* p = parent();
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (p) {
        localToWorld_ = p->localToWorldMatrix() * local;
        worldRotation_ = p->rotation() * localRotation_;
        worldScale_ = Vector3::Scale(p->lossyScale(), localScale_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

// The order is the same in all local setters: store, mark dirty, then notify, so world values read
// from the notification on are computed from the new pose.
void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
    OnLocalPoseChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    MarkDirty();
    OnLocalPoseChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
    OnLocalPoseChanged();
}
// Sets both before marking, so the subtree is walked and its versions bumped once instead of
// twice.
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q;
    MarkDirty();
    OnLocalPoseChanged();
}

Vector3 Transform::position() const {
    UpdateCache();
    return localToWorld_.GetPosition();
}

// Under a parent with a zero scale axis the local coordinate on that axis becomes 0, so the
// requested position is not reached there.
void Transform::SetPosition(const Vector3& p) {
    Transform* parentT = parent();
    SetLocalPosition(parentT ? parentT->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    UpdateCache();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    Transform* parentT = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parentT ? Quaternion::Inverse(parentT->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    Transform* parentT = parent();
    if (parentT)
        SetLocalPositionAndRotation(parentT->InverseTransformPoint(p),
                                    Quaternion::Inverse(parentT->rotation()) * q);
    else
        SetLocalPositionAndRotation(p, q);
}

Vector3 Transform::lossyScale() const {
    UpdateCache();
    return worldScale_;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateCache();
    return localToWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undo each level explicitly: stays exact for zero scale axes (which read as 0 instead of NaN).
    Transform* parentT = parent();
    // The outermost ancestor is undone first. With a parent at x = 10, scale 2, and this one at x
    // = 3, scale 1, world 20 becomes (20 - 10) / 2 = 5, then 5 - 3 = 2.
    Vector3 local = parentT ? parentT->InverseTransformPoint(p) : p;
    Vector3 d = Quaternion::Inverse(localRotation_) * (local - localPosition_);
    auto safeDiv = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    return Vector3(safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return localToWorldMatrix().MultiplyVector(v);
}

// Works like InverseTransformPoint but subtracts no position, since a vector has none; scale is
// still divided out.
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Transform* parentT = parent();
    Vector3 local = parentT ? parentT->InverseTransformVector(v) : v;
    Vector3 d = Quaternion::Inverse(localRotation_) * local;
    auto safeDiv = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    return Vector3(safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z));
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    Vector3 p = position();
    // Turns the offset from the pivot and the orientation by the same rotation: x = 2 turned 180
    // degrees about a vertical axis through x = 1 has offset 1, which becomes -1, so it lands at x
    // = 0.
    SetPositionAndRotation(point + q * (p - point), q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    // A target at the transform's own position gives no direction, so the rotation stays as it is.
    if (d.sqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    if (!go || !go->parent_) return nullptr;
    return go->parent_->transform();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    GameObject* go = gameObject();
    return go ? static_cast<int>(go->children_.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* go = gameObject();
    if (!go || index < 0 || index >= static_cast<int>(go->children_.size())) return nullptr;
    return go->children_[index]->transform();
}

// Matches direct children only, one path segment per level: "A/B" looks for A here, then for B
// below it. If the first A has no B, the search goes on with the next sibling named A.
Transform* Transform::Find(const std::string& name) const {
    auto slash = name.find('/');
    std::string head = slash == std::string::npos ? name : name.substr(0, slash);
    GameObject* go = gameObject();
    if (!go) return nullptr;
    for (auto& child : go->children_) {
        // Both conditions must hold, so a child whose destruction is merely requested can still be
        // found while it is alive.
        if (child->destroyRequested_ && !child->alive()) continue;
        if (child->name() == head) {
            if (slash == std::string::npos) return child->transform();
            if (Transform* found = child->transform()->Find(name.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

// Counts a transform as its own child, which lets SetParent refuse the object itself as well as
// its descendants.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (!go) return 0;
    const auto& list = go->parent_ ? go->parent_->children_ : go->scene()->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    if (!go) return;
    auto& list = go->parent_ ? go->parent_->children_ : go->scene()->roots_;
    int current = GetSiblingIndex();
    if (index < 0) index = 0;
    if (index >= static_cast<int>(list.size())) index = static_cast<int>(list.size()) - 1;
    if (index == current) return;
    Runtime::Current().MarkStructureChanged();  // drawing order of the interface follows it
    auto owned = std::move(list[current]);
    list.erase(list.begin() + current);
    // The index is the final position, counted after the removal: moving A to 2 in A, B, C, D
    // leaves B, C, D and then gives B, C, A, D.
    list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    // Relies on SetSiblingIndex clamping to the last place.
    SetSiblingIndex(1 << 30);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (!go) return;
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle

    // The world pose must be read before the detach, while the old parent still contributes to it.
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }

    // Also read before the links change; an object that becomes a root stays in this scene.
    Scene* scene = go->scene();
    std::unique_ptr<GameObject> owned = Runtime::Current().DetachObject(go);
    if (newParent) {
        GameObject* np = newParent->gameObject();
        go->parent_ = np;
        go->scene_ = nullptr;
        np->children_.push_back(std::move(owned));
    } else {
        go->parent_ = nullptr;
        go->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }

    if (worldPositionStays) {
        Transform* p = parent();
        if (p) {
            localPosition_ = p->InverseTransformPoint(wp);
            localRotation_ = Quaternion::Inverse(p->rotation()) * wr;
            Vector3 ps = p->lossyScale();
            // Unlike the inverse transforms, a zero parent scale keeps the world value instead of
            // giving 0: world 6 under parent 2 becomes 3, under parent 0 it stays 6.
            auto safeDiv = [](float a, float s) { return s == 0.0f ? a : a / s; };
            localScale_ = Vector3(safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z));
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local values were kept, because the world pose then follows the new
    // parent.
    MarkDirty();
    OnLocalPoseChanged();

    // Re-evaluate the active state against the new parent.
    std::vector<Ref<GameObject>> changed;
    // A root has no parent to switch it off, so it counts as having an active one. The changes are
    // collected first and applied once the tree is linked again.
    bool parentActive = go->parent_ ? go->parent_->activeInHierarchy_ : true;
    go->PropagateActive(parentActive, changed);
    Runtime::Current().ApplyActivation(changed);
}

void Transform::DetachChildren() {
    GameObject* go = gameObject();
    if (!go) return;
    // SetParent takes the child out of this list, which ends the loop. Going from the back,
    // children A, B, C join the scene's roots as C, B, A.
    while (!go->children_.empty())
        go->children_.back()->transform()->SetParent(nullptr);
}

}  // namespace engine
