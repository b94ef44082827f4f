#pragma once
// A provider of section templates for a streaming chain, asked with the chain itself so it can
// read its counters (sectionNumber, count). The background manager implements it for the scenery
// track; it must be a component so the chain's reference to it turns empty when it goes away.
#include "game/track/SectionTemplate.h"

namespace game {

class AdvancedPath;

class SectionSource {
public:
    virtual ~SectionSource() = default;
    // Template to append at the front of `path`, or nullptr.
    virtual SectionTemplate GetNextSection(const AdvancedPath& path) = 0;
    // Template to insert behind the rearmost section of `path`, or nullptr.
    virtual SectionTemplate GetPrevSection(const AdvancedPath& path) = 0;
};

}  // namespace game
