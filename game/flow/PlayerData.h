#pragma once
// The player's difficulty rank for adaptive difficulty, persisted under "RankKey".
namespace game {

class PlayerData {
public:
    static constexpr const char* c_RankKey = "RankKey";
    // Loads the stored rank (0 when absent) into the cache and returns it.
    static int Rank();
    // Negative values become 0; the value is stored, cached and written to the error log.
    static void SetRank(int value);

private:
    static int s_Rank;
};

}  // namespace game
