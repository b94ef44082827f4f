/*
 * Builds the invented neighbours of a climb and shows them through the recycling list. Awake
 * prepares an inactive prototype row, Init makes the row data and a fresh list over it, and Move,
 * NbData and data work on that list. Before Init the list is absent, and those three then do
 * nothing, return 0 or return an empty vector.
 */
#include "game/economy/DynamicScroll.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "game/economy/LeaderBoard.h"

namespace game::Tamsor::Utils {

REGISTER_COMPONENT(DynamicScroll);

namespace {
// splitmix64: a well-mixed 64-bit value from (seed, rank, stream), cheap enough for every row of
// a long climb.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
// Hashes seed, rank and stream into an index below count, which must not be zero. The seed fills
// the upper 32 bits and the rank the lower; stream 1 flips bit 62, so that a rank's flag is not
// tied to its name. A rank keeps its draw only while the seed and the size and order of the list
// stay the same.
size_t Pick(int seed, int rank, int stream, size_t count) {
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 32) ^
                              static_cast<std::uint32_t>(rank) ^ (static_cast<std::uint64_t>(stream) << 62);
    return static_cast<size_t>(Mix(key) % count);
}
}  // namespace

// Pads the climb on both sides so that the end rows have neighbours: start 20 and end 10 give
// ranks 4 to 25, which is 22 rows. A start more than 11 below the end gives no rows, for example 1
// and 13, where first is 7 and last is 6.
std::vector<PlayerSlotData> DynamicScroll::MakeRows(int _StartRank, int _EndRank,
                                                    const std::vector<std::string>& names,
                                                    const std::vector<std::shared_ptr<Sprite>>& flags,
                                                    const std::vector<Color>& colors, int seed) {
    std::vector<PlayerSlotData> rows;
    const int first = _EndRank - 6;
    const int last = _StartRank + 5;
    if (last < first) return rows;
    rows.reserve(static_cast<size_t>(last - first + 1));
    for (int r = first; r <= last; ++r) {
        PlayerSlotData row;
        row.rank = r;
        // An end rank below 7 reaches past the top: end 3 starts at -3, and ranks -3 to 0 stay
        // blank fillers that keep the row positions regular.
        if (r > 0) {
            if (!names.empty()) row.name = names[Pick(seed, r, 0, names.size())];
            if (!flags.empty()) row.flag = flags[Pick(seed, r, 1, flags.size())];
            row.color = LeaderBoard::GetColorByRank(r, colors);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void DynamicScroll::Awake() {
    m_Rect = GetComponent<dynamicscroll::DynamicScrollRect>();
    if (!m_Rect) Log::Error("DynamicScroll: no DynamicScrollRect on \"", gameObject()->name(), "\"");
    if (rowTemplate) {
        m_Prototype = Instantiate(rowTemplate, transform());
        if (m_Prototype) {
            m_Prototype->SetName("Row Prototype");
            m_Prototype->SetActive(false);
        }
    }
}

void DynamicScroll::OnDestroy() {
    m_List.reset();
}

bool DynamicScroll::Init(int _StartRank, int _EndRank, const std::vector<std::string>& names,
                         const std::vector<std::shared_ptr<Sprite>>& flags,
                         const std::vector<Color>& colors) {
    dynamicscroll::DynamicScrollRect* rect = m_Rect.get();
    if (rect && rect->content) {
        // Stops leftover motion and scrolls back to the origin first, so the new list is not laid
        // out over the previous climb's offset.
        rect->StopMovement();
        rect->content->SetAnchoredPosition(Vector2::zero);
    }
    m_List = std::make_unique<dynamicscroll::DynamicScroll<PlayerSlotData, DynamicLeaderboardSlot>>();
    m_List->spacing = spacing;
    return m_List->Initiate(rect, MakeRows(_StartRank, _EndRank, names, flags, colors, seed), 0,
                            m_Prototype.get());
}

int DynamicScroll::NbData() const {
    return m_List ? static_cast<int>(m_List->data().size()) : 0;
}

const std::vector<PlayerSlotData>& DynamicScroll::data() const {
    // A shared empty vector gives the returned reference something lasting to point to when there
    // is no list.
    static const std::vector<PlayerSlotData> none;
    return m_List ? m_List->data() : none;
}

void DynamicScroll::Move(int index, bool _IsForceMove, float _Duration) {
    if (!m_List) return;
    if (_IsForceMove)
        m_List->ForceMoveToIndex(index);
    else
        m_List->MoveToIndex(index, _Duration);
}

}  // namespace game::Tamsor::Utils
