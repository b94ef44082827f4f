#pragma once
// Path3D: the track as a chain of sections, front to back in order of travel. The sections are
// children of the chain object. For each one the chain keeps a target pose in its own space
// (PathElement), recomputed for the whole chain on every insertion and removal; the section
// objects move to their targets with tweens: new ones drop in from `offsetAdding` while growing
// from `scaleAdding`, removed ones fall away to `offsetRemoving` while shrinking and are then
// destroyed, and the ones that stay glide to their new places.
//
// Ownership: the chain owns its section objects (they are its children). A removed section
// leaves `path` at once and is destroyed `durationRemoving` seconds later, at the end of its
// removal tween. Units: scene units and seconds. Everything runs on the main thread; tweens and
// their callbacks run in the frame's tween phase.
#include <functional>
#include <memory>
#include <vector>

#include "game/track/PathElement.h"
#include "game/track/Section.h"
#include "game/track/SectionTemplate.h"
#include "game/track/TrackTweens.h"
#include "game/util/GameCommon.h"

namespace game {

class Path3D : public ComponentT<Path3D> {
public:
    using PathElement = game::PathElement;
    using Callback = std::function<void()>;

    template <class V>
    void Fields(V& v) {
        v("offsetAdding", offsetAdding);
        v("scaleAdding", scaleAdding);
        v("durationAdding", durationAdding);
        v("easeAdding", easeAdding);
        v("offsetRemoving", offsetRemoving);
        v("scaleRemoving", scaleRemoving);
        v("durationRemoving", durationRemoving);
        v("easeRemoving", easeRemoving);
        v("easePath", easePath);
    }
    // Where a new section starts, relative to its target, in the section's own frame.
    Vector3 offsetAdding = Vector3(0, 20, 0);
    Vector3 scaleAdding = Vector3(0, 0, 0);
    float durationAdding = 1.0f;
    Ease easeAdding = Ease::OutQuart;
    // Where a removed section moves to, in its own frame.
    Vector3 offsetRemoving = Vector3(0, -20, 0);
    Vector3 scaleRemoving = Vector3(0, 0, 0);
    float durationRemoving = 1.0f;
    Ease easeRemoving = Ease::InQuart;
    // Easing of every glide to a new target.
    Ease easePath = Ease::OutQuart;

    // Raised after an insertion, and when a removal starts.
    Event<PathElement&> OnPathElementAdded;
    Event<PathElement&> OnPathElementRemoved;

    // Front (index 0) to back in order of travel.
    std::vector<std::shared_ptr<PathElement>> path;

    // Next sectionID to give; shared by every chain and never reset, so IDs stay unique for the
    // whole run.
    static int IDseter;

    // Where the first section's start tag is placed, in the chain's space.
    Vector3 initPosition() const { return initPosition_; }

    PathElement* first() const { return path.empty() ? nullptr : path.front().get(); }
    PathElement* last() const { return path.empty() ? nullptr : path.back().get(); }
    int count() const { return static_cast<int>(path.size()); }

    // `SectionObject` is a section template; the copy becomes a child of the chain named
    // "SECTION_" + the template's name. The callback runs when the new section reaches full
    // scale. Returns the new section (nullptr if the template could not be copied or the index
    // is outside [0, count]).
    Section* Add(const SectionTemplate& SectionObject, Callback callback = {});
    Section* Add(const SectionTemplate& SectionObject, Vector3 offset, float duration, Ease ease,
                 Callback callback = {});
    Section* Insert(const SectionTemplate& SectionObject, int index, Callback callback = {},
                    bool invertInsertion = false);
    Section* Insert(const SectionTemplate& SectionObject, int index, Vector3 offset, Vector3 scale,
                    float duration, Ease ease, Callback callback = {}, bool invertInsertion = false);

    // The callback runs when the section has finished moving away, just before it is destroyed.
    void RemoveAt(int index, Callback callback = {}, bool invertInsertion = false);
    void RemoveAt(int index, Vector3 offset, Vector3 scale, float duration, Ease ease, Callback callback = {},
                  bool invertInsertion = false);
    void RemoveFirst();
    void RemoveLast();
    // Last index down to 1 without callback, then index 0 with it.
    void RemoveAll(Callback callback = {});
    void RemoveAll(Vector3 offset, Vector3 scale, float duration, Ease ease, Callback callback = {});

    // Index of the first element whose section has the same sectionID; -1 when none.
    int IndexOf(const Section* section) const;

    // Target of `current` after `previous` (forward), before `next` (backward, when there is no
    // previous) or alone at initPosition.
    void SetPositionAndOrientation(const PathElement* previous, PathElement& current,
                                   const PathElement* next) const;
    // Recomputes every target from element 0 forward, or from the last element backward.
    void OrganizePath(bool invertInsertion);
    // Starts the tweens of every element whose target changed; stops the previous pass.
    void AnimatePath(float duration, Ease ease);

    // Inserts an already created section object (a child of nothing or of another parent) as
    // Insert does after copying the template. Used by Insert and by code that builds sections
    // itself.
    Section* InsertInstance(GameObject* instance, int index, Vector3 offset, Vector3 scale, float duration,
                            Ease ease, Callback callback, bool invertInsertion);

private:
    Routine AnimatePathRoutine(float duration, Ease ease);

    Vector3 initPosition_ = Vector3::zero;
    RoutineHandle pathAnimation_;
};

}  // namespace game
