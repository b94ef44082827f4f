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

    // One item's cell, for tests and the pointer path.
    struct Cell {
        ShopItem* item = nullptr;
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Button> action;
        engine::Ref<engine::Text> label;
        engine::Ref<engine::GameObject> check;
        engine::Ref<engine::GameObject> coin;
    };
    const std::vector<Cell>& cells() const { return m_Cells; }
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
    engine::Ref<engine::RectTransform> m_Grid;
    engine::Ref<engine::Text> m_Balance;
    engine::Ref<engine::Button> m_Back;
    std::vector<engine::Ref<engine::Button>> m_Tabs;
    std::vector<Cell> m_Cells;
    int m_Category = 0;
    bool m_Open = false;
};

}  // namespace Tamsor::Shop
