#pragma once
// The shop's own screen, offline: a full-screen panel on a canvas of its own (above the game's
// interface, below the adverts) with the coin balance, one tab per category when there are
// several, a cell per item (icon, name, and what it takes: a coin price, a free video, "Use"
// once owned, a check mark when worn) and a back button. Opening tells the game (the shop's
// onScreenOpened) and reports the category shown; every tab change reports it again; closing
// tells the game too.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/publisher/ShopItem.h"
#include "game/publisher/ShopRow.h"
#include "game/ui/DynamicScroll.h"
#include "game/util/GameCommon.h"

namespace Tamsor::Shop {

class ShopScreen : public game::ComponentT<ShopScreen> {
public:
    static constexpr int kSortingOrder = 150;

    // Opens on a category (made in the current runtime on first use).
    static void Open(int categoryIndex);
    // Closes; with notify the game hears of it.
    static void Close(bool notify);
    static bool IsOpen();
    // The screen of the current runtime, or nullptr before the first opening.
    static ShopScreen* Find();

    int category() const { return m_Category; }
    void ShowCategory(int categoryIndex);

    using Cell = ShopRow::Cell;
    // The cells of the rows in view, in list order (for tests and the pointer path).
    std::vector<Cell> cells() const;
    engine::Button* backButton() const { return m_Back; }
    engine::Button* tab(int index) const;
    engine::Text* balance() const { return m_Balance; }

    void Update() override;

private:
    void Build();
    void Rebuild();
    void Press(ShopItem* item);
    void RefreshCells();

    engine::Ref<engine::GameObject> m_Panel;
    engine::Ref<game::dynamicscroll::DynamicScrollRect> m_Scroll;
    engine::Ref<engine::GameObject> m_RowTemplate;
    game::dynamicscroll::DynamicScroll<ShopRowData, ShopRow> m_List;
    bool m_ListReady = false;
    engine::Ref<engine::Text> m_Balance;
    engine::Ref<engine::Button> m_Back;
    std::vector<engine::Ref<engine::Button>> m_Tabs;
    int m_Category = 0;
    bool m_Open = false;
};

}  // namespace Tamsor::Shop
