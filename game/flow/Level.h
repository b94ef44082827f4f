#pragma once
// A level: a start section (which carries the knife), body sections and an end section (a
// finish). Authored as a data asset under "All Levels/", or built at run time by adaptive
// difficulty. Section templates are referenced, not owned.
#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/LevelType.h"
#include "game/util/GameCommon.h"

namespace game {

struct Level {
    template <class V>
    void Fields(V& v) {
        v("levelType", levelType);
        v("seed", seed);
        v("startSection", startSection);
        v("endSection", endSection);
        v("sections", sections);
    }
    std::string name;
    LevelType levelType = LevelType::GAME;
    std::int32_t seed = 0;  // added to the seed of every random section choice of this level
    Ref<GameObject> startSection;
    Ref<GameObject> endSection;
    std::vector<Ref<GameObject>> sections;
};

}  // namespace game
