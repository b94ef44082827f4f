#include "game/track/Section.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/track/EndTag.h"
#include "game/track/StartTag.h"

namespace game {

REGISTER_COMPONENT(Section);
// The joints with the neighbours: a section without them cannot be chained.
[[maybe_unused]] static const bool kSectionTags =
    ComponentRegistry::RequireChildren<Section>({"StartTag", "EndTag"});

void Section::Awake() {
    auto* start = GetComponentInChildren<StartTag>(true);
    auto* end = GetComponentInChildren<EndTag>(true);
    // A section without its joints cannot be chained; keep the identity joints so the chain
    // still places it somewhere visible instead of reading garbage.
    if (!start || !end) {
        Log::Error("Section '", gameObject()->name(), "' has no ", !start ? "StartTag" : "EndTag");
    }
    if (start) {
        startPos = start->transform()->localPosition();
        startRot = start->transform()->localRotation();
        if (!debug) Destroy(start->gameObject());
    }
    if (end) {
        endPos = end->transform()->localPosition();
        endRot = end->transform()->localRotation();
        if (!debug) Destroy(end->gameObject());
    }
}

}  // namespace game
