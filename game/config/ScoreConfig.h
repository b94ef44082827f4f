#pragma once
// Score switches and tuning.
#include <cstdint>

#include "game/config/RemoteConfigClass.h"

namespace game {

struct ScoreConfig : RemoteConfigClass {
    static constexpr const char* kRecordName = "ScoreConfig";
    template <class V>
    void Fields(V& v) {
        v("IsScoreActive", IsScoreActive);
        v("OnDigScoreFrequency", OnDigScoreFrequency);
        v("OnDigScoreCollected", OnDigScoreCollected);
        v("ScoreOnMoneyCollected", ScoreOnMoneyCollected);
    }
    bool IsScoreActive = true;               // score exists; the score variants of the end screens are used
    float OnDigScoreFrequency = 0.1f;        // seconds between two digging score ticks
    std::int32_t OnDigScoreCollected = 1;    // points per digging tick
    std::int32_t ScoreOnMoneyCollected = 1;  // points per coin collected
};

}  // namespace game
