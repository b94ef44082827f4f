#include "game/flow/PlayerData.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

int PlayerData::s_Rank = 0;

int PlayerData::Rank() {
    s_Rank = engine::Prefs::GetInt(c_RankKey, 0);
    return s_Rank;
}

void PlayerData::SetRank(int value) {
    if (value < 0) value = 0;
    engine::Prefs::SetInt(c_RankKey, value);
    s_Rank = value;
    engine::Log::Error(value);
}

}  // namespace game
