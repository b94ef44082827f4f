#pragma once
// Progress stages of the game-won screen's gauge. A stage (ProgressData) fills after
// m_ProgressMax won levels; ProgressRewardData adds what completing it pays; ProgressDatas is an
// ordered list of stages (the reward scheme's stages, or the zoning scheme's worlds).
//
//   {"kind": "data", "type": "ProgressRewardData", "m_IconImage": "economy/progress/icon_chest",
//    "m_ProgressMax": 3, "m_ProgressText": "Progress_Chest", "m_Type": "COINS", "m_RewardAmount": 200}
//   {"kind": "data", "type": "ProgressDatas", "m_ProgressDatas": ["economy/progress/stage_1", ...]}
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Sprite.h"

namespace game {

enum class ProgressRewardType : std::int32_t {
    COINS = 0,       // pays m_RewardAmount coins
    MULTIPLIER = 1,  // shows its progress only; pays nothing
};
KNIFE_ENUM_NAMES(ProgressRewardType, COINS, MULTIPLIER);

class ProgressData : public engine::DataAssetT<ProgressData> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_IconImage", m_IconImage);
        v("m_ProgressMax", m_ProgressMax);
        v("m_ProgressText", m_ProgressText);
    }
    std::shared_ptr<engine::Sprite> m_IconImage;  // shown beside the gauge
    int m_ProgressMax = 1;                        // won levels that fill the stage
    std::string m_ProgressText;                   // text key of the stage's name
};

class ProgressRewardData : public engine::DataAssetT<ProgressRewardData, ProgressData> {
public:
    template <class V>
    void Fields(V& v) {
        ProgressData::Fields(v);
        v("m_Type", m_Type);
        v("m_RewardAmount", m_RewardAmount);
    }
    ProgressRewardType m_Type = ProgressRewardType::COINS;
    int m_RewardAmount = 0;
};

class ProgressDatas : public engine::DataAssetT<ProgressDatas> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_ProgressDatas", m_ProgressDatas);
    }
    std::vector<std::shared_ptr<ProgressData>> m_ProgressDatas;
};

}  // namespace game
