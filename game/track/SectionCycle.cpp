/*
 * Turns the chain's counters into a list entry, keeping no cursor of its own.
 */
#include "game/track/SectionCycle.h"

#include "game/track/AdvancedPath.h"

namespace game {

SectionTemplate SectionCycle::At(int position) const {
    if (first) {
        if (position == 0) return first;
        if (position < 0) return nullptr;
        position -= 1;
    }
    const int k = static_cast<int>(sections.size());
    if (k == 0) return nullptr;
    // The remainder keeps the sign of `position`: with k = 3, -1 becomes (-1 + 3) % 3 = 2, the
    // last entry.
    return sections[((position % k) + k) % k];
}

SectionTemplate SectionCycle::GetNextSection(const AdvancedPath& path) {
    return At(path.sectionNumber);
}

SectionTemplate SectionCycle::GetPrevSection(const AdvancedPath& path) {
    return At(path.sectionNumber - path.count() - 1);
}

}  // namespace game
