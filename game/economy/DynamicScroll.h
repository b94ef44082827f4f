#pragma once
// Tamsor::Utils::DynamicScroll: the leaderboard's list of invented players, on the recycling list
// (game/ui/DynamicScroll.h) of the scroll view on the same object. Init fills it with one row per
// rank from endRank - 6 to startRank + 5; each rank always gets the same name, flag and colour
// band, drawn from a small generator seeded by `seed` and the rank (so the same neighbours come
// back as the player climbs, and the shared random generator the game plays with is untouched).
// Rows of rank 0 or less are blank. Move brings a row to the middle of the view, at once or over
// a duration.
//
// Frame phases: called by the leaderboard manager; the scroll view moves the rows after all
// updates.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "game/economy/DynamicLeaderboardSlot.h"
#include "game/ui/DynamicScroll.h"
#include "game/util/GameCommon.h"

namespace game::Tamsor::Utils {

class DynamicScroll : public ComponentT<DynamicScroll> {
public:
    template <class V>
    void Fields(V& v) {
        v("rowTemplate", rowTemplate);
        v("spacing", spacing);
        v("seed", seed);
    }
    std::shared_ptr<Template> rowTemplate;  // a row carrying DynamicLeaderboardSlot
    float spacing = 15.0f;                  // between rows, canvas units
    int seed = 0;                           // mixed into every row's draws

    // The rows for ranks endRank - 6 .. startRank + 5 (startRank - endRank + 12 of them).
    static std::vector<PlayerSlotData> MakeRows(int _StartRank, int _EndRank,
                                                const std::vector<std::string>& names,
                                                const std::vector<std::shared_ptr<Sprite>>& flags,
                                                const std::vector<Color>& colors, int seed);

    bool Init(int _StartRank, int _EndRank, const std::vector<std::string>& names,
              const std::vector<std::shared_ptr<Sprite>>& flags, const std::vector<Color>& colors);
    int NbData() const;
    // Centres row `index` (held to the rows there are): at once when forced, else over _Duration.
    void Move(int index, bool _IsForceMove, float _Duration);

    const std::vector<PlayerSlotData>& data() const;
    dynamicscroll::DynamicScroll<PlayerSlotData, DynamicLeaderboardSlot>* list() const {
        return m_List.get();
    }

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<dynamicscroll::DynamicScrollRect> m_Rect;
    Ref<GameObject> m_Prototype;  // an inactive copy of rowTemplate the rows are cloned from
    std::unique_ptr<dynamicscroll::DynamicScroll<PlayerSlotData, DynamicLeaderboardSlot>> m_List;
};

}  // namespace game::Tamsor::Utils
