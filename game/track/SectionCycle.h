#pragma once
// A section source that cycles endlessly through a list of templates, optionally after a first
// section: the next section for a chain is entry sectionNumber (counted after `first`), the one
// behind its rearmost section entry sectionNumber - count - 1, both wrapped into the list. With
// `first` set nothing comes before it. The development autorun track uses it; it serves any
// scenery that simply repeats.
#include <memory>
#include <vector>

#include "game/track/SectionSource.h"
#include "game/track/SectionTemplate.h"

namespace game {

class SectionCycle : public ComponentT<SectionCycle>, public SectionSource {
public:
    SectionTemplate first;
    std::vector<SectionTemplate> sections;

    SectionTemplate GetNextSection(const AdvancedPath& path) override;
    SectionTemplate GetPrevSection(const AdvancedPath& path) override;

private:
    SectionTemplate At(int position) const;
};

}  // namespace game
