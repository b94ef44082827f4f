#pragma once
// A development set of the six records, used instead of the publisher's values when the game
// runs inside the authoring editor with the loader's override switched on.
#include <string>

#include "game/config/AdFrequencyConfig.h"
#include "game/config/GameplayConfig.h"
#include "game/config/LevelDesignConfig.h"
#include "game/config/ScoreConfig.h"
#include "game/config/ShopConfig.h"
#include "game/config/VisualConfig.h"

namespace game {

struct RemoteConfigReferences {
    template <class V>
    void Fields(V& v) {
        v("CohortName", CohortName);
        v("GameplayConfig", GameplayConfig);
        v("LevelDesignConfig", LevelDesignConfig);
        v("VisualConfig", VisualConfig);
        v("AdFrequencyConfig", AdFrequencyConfig);
        v("ScoreConfig", ScoreConfig);
        v("ShopConfig", ShopConfig);
    }
    std::string CohortName;  // a label for the author; nothing reads it
    game::GameplayConfig GameplayConfig;
    game::LevelDesignConfig LevelDesignConfig;
    game::VisualConfig VisualConfig;
    game::AdFrequencyConfig AdFrequencyConfig;
    game::ScoreConfig ScoreConfig;
    game::ShopConfig ShopConfig;
};

}  // namespace game
