#pragma once
// EndingHolder: the place in a loot-box finish section where the ending stands. At creation it
// picks one of its ending templates and instantiates it as its child: with the remote switch
// LevelDesignConfig.NewEndings the entry at (saved level number + 1) modulo the number of
// entries, so endings alternate from level to level; otherwise the first entry.
//
// Frame phases: Awake (creation); the finish section reads `ending` on its first frame.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "game/endings/Ending.h"
#include "game/util/GameCommon.h"

namespace game {

class EndingHolder : public ComponentT<EndingHolder> {
public:
    template <class V>
    void Fields(V& v) {
        v("endings", endings);
    }
    std::vector<std::shared_ptr<Template>> endings;

    Ref<Ending> ending;  // the created ending; empty without templates

    // Index into `endings` for a saved level number (-1 without entries).
    int EndingIndex(int levelNumber) const;

    void Awake() override;
};

}  // namespace game
