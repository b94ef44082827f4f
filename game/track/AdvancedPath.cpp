#include "game/track/AdvancedPath.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/track/TrackRider.h"

namespace game {

REGISTER_COMPONENT(AdvancedPath);

bool AdvancedPath::IsOnSection(int index) const {
    Vector3 rider;
    if (!TrackRider::Position(rider) || index < 0 || index >= count()) return false;
    const PathElement& e = *path[index];
    if (index > 0 && rider.z < e.startPosition().z) return false;
    if (index == count() - 1) return true;
    return rider.z <= e.endPosition().z;
}

void AdvancedPath::DetectSection() {
    for (int i = 0; i < count(); ++i) {
        if (IsOnSection(i)) {
            currentSectionID = i;
            currentSection_ = path[i]->section;
            break;
        }
    }
}

void AdvancedPath::Update() {
    Vector3 rider;
    const bool hasRider = TrackRider::Position(rider);
    DetectSection();
    if (currentSection_.get() != previousSection_.get()) {
        Section* current = currentSection_.get();
        Section* previous = previousSection_.get();
        onSectionChanged(current, previous);
        previousSection_ = current;
    }
    if (!autoStreaming || !hasRider) return;
    const float z = rider.z;

    // A section that does not advance along z would keep an endless source appending for ever;
    // such content is broken, so the loops stop instead of hanging the frame.
    while (path.empty() || last()->endPosition().z < z + frontSectionsDistance) {
        const float before = path.empty() ? -Mathf::Infinity : last()->endPosition().z;
        SectionTemplate next = GetNextSection();
        if (!next || !Add(next)) break;
        last()->streamed = true;
        sectionNumber++;
        if (last()->endPosition().z <= before) {
            Log::Error("AdvancedPath: section '", next.name(), "' does not advance along z");
            break;
        }
    }
    if (allowBackAdding) {
        while (!path.empty() && first()->startPosition().z > z - backSectionsDistance) {
            const float before = first()->startPosition().z;
            SectionTemplate prev = GetPrevSection();
            if (!prev || !Insert(prev, 0, {}, true)) break;
            currentSectionID++;
            if (first()->startPosition().z >= before) {
                Log::Error("AdvancedPath: section '", prev.name(), "' does not advance along z");
                break;
            }
        }
    }
    if (allowFrontRemoving) {
        while (!path.empty() && last()->startPosition().z > z + frontSectionsDistance) {
            // Only a streamed section gives its number back to be streamed again; a reward
            // section inserted behind the level's finish was never counted, and taking one off
            // for it would stream the finish a second time.
            const bool counted = last()->streamed;
            RemoveAt(count() - 1);
            if (counted) sectionNumber--;
        }
    }
    while (!path.empty() && first()->endPosition().z < z - backSectionsDistance) {
        RemoveAt(0);
        currentSectionID--;
    }
}

}  // namespace game
