#pragma once
// A level: a start section (which carries the knife), body sections and an end section (a
// finish). A data asset under "All Levels/", or built at run time by adaptive difficulty.
//
//   {"kind": "data", "type": "Level", "levelType": "GAME", "seed": 0,
//    "startSection": "sections/sec_start", "endSection": "sections/sec_finish_lootbox",
//    "sections": ["sections/sec_b01_rails_intro", ...]}
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Template.h"
#include "game/flow/LevelType.h"

namespace game {

class Level : public engine::DataAssetT<Level> {
public:
    template <class V>
    void Fields(V& v) {
        v("levelType", levelType);
        v("seed", seed);
        v("startSection", startSection, engine::FieldRule::Required());
        v("endSection", endSection, engine::FieldRule::Required());
        v("sections", sections);
    }
    LevelType levelType = LevelType::GAME;
    std::int32_t seed = 0;  // added to the seed of every random section choice of this level
    std::shared_ptr<engine::Template> startSection;
    std::shared_ptr<engine::Template> endSection;
    std::vector<std::shared_ptr<engine::Template>> sections;
};

}  // namespace game
