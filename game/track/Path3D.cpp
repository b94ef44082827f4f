/*
 * Keeps a row of sections joined end to end and animates every change to it. Insertion and removal
 * share one route: edit `path`, let OrganizePath recompute the target poses, then let AnimatePath
 * start tweens toward the targets that moved. The Add and Insert overloads funnel into
 * InsertInstance, and the removal calls into the long RemoveAt. Targets change at once while
 * transforms lag behind them, so pose calculations read the PathElement and not the Transform.
 */
#include "game/track/Path3D.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/track/KillTweenOnDisable.h"
#include "game/track/TrackTweens.h"

namespace game {

REGISTER_COMPONENT(Path3D);

int Path3D::IDseter = 0;

Section* Path3D::Add(const SectionTemplate& SectionObject, Callback callback) {
    return Insert(SectionObject, count(), offsetAdding, scaleAdding, durationAdding, easeAdding,
                  std::move(callback), false);
}

Section* Path3D::Add(const SectionTemplate& SectionObject, Vector3 offset, float duration, Ease ease,
                     Callback callback) {
    return Insert(SectionObject, count(), offset, scaleAdding, duration, ease, std::move(callback), false);
}

Section* Path3D::Insert(const SectionTemplate& SectionObject, int index, Callback callback,
                        bool invertInsertion) {
    return Insert(SectionObject, index, offsetAdding, scaleAdding, durationAdding, easeAdding,
                  std::move(callback), invertInsertion);
}

Section* Path3D::Insert(const SectionTemplate& SectionObject, int index, Vector3 offset, Vector3 scale,
                        float duration, Ease ease, Callback callback, bool invertInsertion) {
    if (!SectionObject) {
        Log::Error("Path3D.Insert: no section template");
        return nullptr;
    }
    // Checked before copying, so a bad index creates no object. InsertInstance tests it again
    // because it can be called directly.
    if (index < 0 || index > count()) {
        Log::Error("Path3D.Insert: index ", index, " outside [0, ", count(), "]");
        return nullptr;
    }
    GameObject* instance = SectionObject.Instantiate(transform());
    if (!instance) return nullptr;
    instance->SetName("SECTION_" + SectionObject.name());
    return InsertInstance(instance, index, offset, scale, duration, ease, std::move(callback),
                          invertInsertion);
}

Section* Path3D::InsertInstance(GameObject* instance, int index, Vector3 offset, Vector3 scale,
                                float duration, Ease ease, Callback callback, bool invertInsertion) {
    auto* section = instance ? instance->GetComponent<Section>() : nullptr;
    if (!section) {
        Log::Error("Path3D.Insert: '", instance ? instance->name() : std::string("?"),
                   "' carries no Section");
        // A rejected instance is destroyed here, so the caller must not touch it after getting
        // nullptr.
        if (instance) Destroy(instance);
        return nullptr;
    }
    if (index < 0 || index > count()) {
        Log::Error("Path3D.Insert: index ", index, " outside [0, ", count(), "]");
        Destroy(instance);
        return nullptr;
    }
    Transform* t = instance->transform();
    if (t->parent() != transform()) t->SetParent(transform(), false);

    auto element = std::make_shared<PathElement>(section);
    path.insert(path.begin() + index, element);
    if (!instance->GetComponent<KillTweenOnDisable>()) instance->AddComponent<KillTweenOnDisable>();
    section->SetSectionID(IDseter);
    IDseter++;

    // OrganizePath returns early for a single element, so a lone section gets its target here.
    if (path.size() == 1) SetPositionAndOrientation(nullptr, *element, nullptr);
    OrganizePath(invertInsertion);

    // The start pose is written before any tween begins. The offset is turned into the section's
    // frame: a target of (0, 0, 10) with identity rotation and offset (0, 20, 0) starts at (0, 20,
    // 10).
    t->SetLocalScale(scale);
    t->SetLocalRotation(element->rotation);
    t->SetLocalPosition(element->position + element->rotation * offset);

    AnimatePath(duration, easePath);
    ScaleLocal(t, Vector3::one, duration, ease, std::move(callback));

    OnPathElementAdded(*element);
    return section;
}

void Path3D::RemoveAt(int index, Callback callback, bool invertInsertion) {
    RemoveAt(index, offsetRemoving, scaleRemoving, durationRemoving, easeRemoving, std::move(callback),
             invertInsertion);
}

void Path3D::RemoveAt(int index, Vector3 offset, Vector3 scale, float duration, Ease ease, Callback callback,
                      bool invertInsertion) {
    if (index < 0 || index >= count()) {
        Log::Error("Path3D.RemoveAt: index ", index, " outside [0, ", count(), ")");
        return;
    }
    // This copy keeps the element alive after the erase; the tweens and the event below still need
    // it.
    std::shared_ptr<PathElement> element = path[index];
    path.erase(path.begin() + index);
    OrganizePath(invertInsertion);

    Transform* t = element->transform;
    if (t) {
        // Stops a drop-in or glide that would otherwise write the same transform as the removal
        // tweens. An insertion callback still waiting on its scale tween is lost with it.
        KillTweens(t);
        ScaleLocal(t, scale, duration, ease);
        Ref<GameObject> object = t->gameObject();
        // Starts from the current local position, not the target, so a section removed in
        // mid-glide does not jump: from (0, 5, 10), offset (0, -20, 0) with identity rotation
        // leads to (0, -15, 10).
        MoveLocal(t, t->localPosition() + element->rotation * offset, duration, ease,
                  [callback = std::move(callback), object] {
                      if (callback) callback();
                      if (object) Destroy(object.get());
                  });
    }
    OnPathElementRemoved(*element);
    AnimatePath(duration, easePath);
}

void Path3D::RemoveFirst() {
    if (!path.empty()) RemoveAt(0);
}

void Path3D::RemoveLast() {
    if (!path.empty()) RemoveAt(count() - 1);
}

void Path3D::RemoveAll(Callback callback) {
    RemoveAll(offsetRemoving, scaleRemoving, durationRemoving, easeRemoving, std::move(callback));
}

void Path3D::RemoveAll(Vector3 offset, Vector3 scale, float duration, Ease ease, Callback callback) {
    // Counting down keeps the remaining indices valid after each erase. On an empty path nothing
    // is removed and the callback does not run.
    for (int i = count() - 1; i >= 1; --i)
        RemoveAt(i, offset, scale, duration, ease, {});
    if (!path.empty()) RemoveAt(0, offset, scale, duration, ease, std::move(callback));
}

int Path3D::IndexOf(const Section* section) const {
    if (!section) return -1;
    for (int i = 0; i < count(); ++i)
        if (path[i]->section && path[i]->section->sectionID() == section->sectionID()) return i;
    return -1;
}

void Path3D::SetPositionAndOrientation(const PathElement* previous, PathElement& current,
                                       const PathElement* next) const {
    if (previous) {
        // Solves for the pose that puts the start tag on the previous end tag; rotation comes
        // first because position uses it. With identity rotations, previous at z = 10, its end tag
        // at 10 and this start tag at -5, the joint is at 20 and the section at 25.
        current.rotation = previous->rotation * previous->endLocalRotation() *
                           Quaternion::Inverse(current.startLocalRotation());
        current.position = previous->position + previous->rotation * previous->endLocalPosition() -
                           current.rotation * current.startLocalPosition();
    } else if (next) {
        // The mirror case: a next section at z = 25 with its start tag at -5 puts the joint at 20,
        // so an end tag at 10 gives position 10.
        current.rotation =
            next->rotation * next->startLocalRotation() * Quaternion::Inverse(current.endLocalRotation());
        current.position = next->position + next->rotation * next->startLocalPosition() -
                           current.rotation * current.endLocalPosition();
    } else {
        current.rotation = Quaternion::Inverse(current.startLocalRotation());
        current.position = initPosition_ - current.rotation * current.startLocalPosition();
    }
}

void Path3D::OrganizePath(bool invertInsertion) {
    const int c = count();
    if (c <= 1) return;
    // The element the pass starts from keeps its target and the others are rebuilt from it. With
    // 10-unit sections at z = 0, 10 and 20, removing the middle one forward pulls the last to 10;
    // inverted, the last stays at 20 and the first moves up to 10.
    if (!invertInsertion) {
        for (int k = 1; k < c; ++k)
            SetPositionAndOrientation(path[k - 1].get(), *path[k], nullptr);
    } else {
        for (int k = c - 2; k >= 0; --k)
            SetPositionAndOrientation(nullptr, *path[k], path[k + 1].get());
    }
}

void Path3D::AnimatePath(float duration, Ease ease) {
    if (pathAnimation_.running()) StopRoutine(pathAnimation_);
    pathAnimation_ = StartRoutine(AnimatePathRoutine(duration, ease));
}

Routine Path3D::AnimatePathRoutine(float duration, Ease ease) {
    for (auto& element : path) {
        Transform* t = element->transform;
        if (!t) continue;
        // The squared limit means a shift of 0.00001 units or more. It is measured from the last
        // tweened target, so smaller shifts add up until they count.
        if ((element->position - element->prevPosition).sqrMagnitude() >= 1e-10f ||
            !element->prevPositionSet) {
            MoveLocal(t, element->position, duration, ease);
            element->prevPosition = element->position;
            element->prevPositionSet = true;
        }
        // The dot product is the cosine of half the angle between the two, so turns under about
        // 0.16 degrees start no tween.
        if (Quaternion::Dot(element->rotation, element->prevRotation) <= 0.999999f) {
            TurnLocal(t, element->rotation, duration, ease);
            element->prevRotation = element->rotation;
        }
    }
    co_await NextFrame();
}

}  // namespace game
