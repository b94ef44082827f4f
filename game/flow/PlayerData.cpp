/*
 * Mirrors the rank stored through SavedValues in a static cache; both accessors refresh it, and no
 * read relies on it.
 */
#include "game/flow/PlayerData.h"

#include "engine/core/Log.h"
#include "game/flow/SavedValues.h"

namespace game {

int PlayerData::s_Rank = 0;

int PlayerData::Rank() {
    s_Rank = SavedValues::GetInt(c_RankKey, 0);
    return s_Rank;
}

void PlayerData::SetRank(int value) {
    if (value < 0) value = 0;
    SavedValues::SetInt(c_RankKey, value);
    s_Rank = value;
    engine::Log::Error(value);
}

}  // namespace game
