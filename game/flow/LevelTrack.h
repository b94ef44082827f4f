#pragma once
// The main track as the level flow drives it. The main track component implements this; the
// level manager streams its level through GetNextSection / GetPrevSection and rebuilds it on a
// reset through these calls.
#include <functional>

#include "game/util/GameCommon.h"

namespace game {

class LevelTrack {
public:
    virtual ~LevelTrack() = default;

    // Position in the level, counted from -1 for the start section, of the next section to
    // append at the front. 2147483647 stops streaming.
    virtual int sectionNumber() const = 0;
    virtual void SetSectionNumber(int number) = 0;
    // Index on the track of the section the knife is on.
    virtual int currentSectionID() const = 0;
    // Sections on the track, counting those still arriving or leaving.
    virtual int SectionCount() const = 0;
    virtual Transform* SectionTransform(int index) const = 0;
    // Whether the track streams sections by itself every frame.
    virtual void SetAuto(bool on) = 0;
    // A new section from the template at `index`; with invertInsertion its end joins the start of
    // the section that was at `index`. onArrived runs when its appearance animation ends.
    // Returns the new section's object.
    virtual GameObject* Insert(GameObject* sectionTemplate, int index, std::function<void()> onArrived,
                               bool invertInsertion) = 0;
    // Starts the removal animation of the section at `index`; it is destroyed at its end.
    virtual void RemoveAt(int index) = 0;
    // The final pose of the track's first element, in the track's space.
    virtual Quaternion FirstElementRotation() const = 0;
    virtual Vector3 FirstElementFinalPosition() const = 0;
    virtual Transform* trackTransform() const = 0;
};

}  // namespace game
