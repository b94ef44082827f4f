#pragma once
// LeaderboardPlayerSlot: the player's own row on the leaderboard, laid over the scrolling list
// of invented players: name, rank and score, its first background coloured by rank (every 50
// ranks the next colour of m_ColorList) and its second one white. The player has no flag.
//
// The rank reads "#1234" when the row is made and the bare number once the counting animation
// has moved it. Frame phases: driven by the leaderboard's tweens; DeLightMe is a routine.
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/util/GameCommon.h"

namespace game {

class LeaderboardPlayerSlot : public ComponentT<LeaderboardPlayerSlot> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_TextName", m_TextName);
        v("m_TextRank", m_TextRank);
        v("m_TextScore", m_TextScore);
        v("m_FondColorized", m_FondColorized);
        v("m_ColorList", m_ColorList);
        v("m_FlagImage", m_FlagImage);
    }
    Ref<Text> m_TextName;
    Ref<Text> m_TextRank;
    Ref<Text> m_TextScore;
    std::vector<Ref<Image>> m_FondColorized;  // [0] coloured by rank, [1] white
    std::vector<Color> m_ColorList;
    Ref<Image> m_FlagImage;  // hidden: the player has no flag

    int m_Rank = 0;

    void Init(const std::string& _Name, int _Rank, int _Score, const std::shared_ptr<Sprite>& _FlagSprite);
    void UpdateMe(int _ScoreToshow, int _RankToShow);
    // Scale 1.2 over 0.2 s at once.
    void HighLightMe();
    // Scale 1.1 over 0.1 s after _Delay seconds.
    Routine DeLightMe(float _Delay);

    void OnDestroy() override;

private:
    void UpdateColors();
    Tween m_Scale;
};

}  // namespace game
