#pragma once
// BackgroundPath: the scenery track. It streams like the main track around the same rider, with
// sections from its source: the background manager, which cycles endlessly through the current
// background's section list. The backgrounds feature creates the track and sets `source`; until
// then (or once the source is gone) the track asks nothing and stays as it is.
#include "game/track/AdvancedPath.h"
#include "game/track/SectionSource.h"

namespace game {

class BackgroundPath : public ComponentT<BackgroundPath, AdvancedPath> {
public:
    Ref<SectionSource> source;

    SectionTemplate GetNextSection() override;
    SectionTemplate GetPrevSection() override;
};

}  // namespace game
