/*
 * Builds, wires and fills the rows that the shop's list recycles. BuildTemplate lays out one
 * inactive row with its cells as named children; Awake finds those children again by name and
 * keeps references to them in m_Cells. UpdateScrollObject then puts new items into the same cells
 * when the list reuses the row, while prices, button colours and check marks are left to
 * ShopScreen::RefreshCells.
 */
#include "game/publisher/ShopRow.h"

#include "engine/ui/SpriteFactory.h"
#include "game/publisher/PanelWidgets.h"

namespace Tamsor::Shop {

using namespace engine;
using namespace game::widgets;

GameObject* ShopRow::BuildTemplate(Transform* parent) {
    RectTransform* row = Box("Row", parent, {0, 1}, {1, 1}, {0, 0}, {0, 360});
    row->gameObject()->SetActive(false);
    for (int i = 0; i < ShopRowData::kColumns; ++i) {
        // Centres the columns on the row: with three columns, i - 1 gives x = -330, 0 and 330,
        // which leaves 30 between cells 300 wide.
        const float x = (i - (ShopRowData::kColumns - 1) / 2.0f) * 330.0f;
        RectTransform* cell = Box("Cell", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {300, 360});
        Fill(cell, Color(1, 1, 1, 0.1f), true)->raycastTarget = false;
        Image* icon = Box("Icon", cell, {0.5f, 1}, {0.5f, 1}, {0, -100}, {150, 150})
                          ->gameObject()
                          ->AddComponent<Image>();
        icon->raycastTarget = false;
        Label(Box("Name", cell, {0, 0.5f}, {1, 0.5f}, {0, -25}, {-20, 60}), "", 40, Color::white);
        Button* action =
            MakeButton("Action", cell, {0.5f, 0}, {0, 70}, {260, 100}, "", Color(1, 0.85f, 0.25f, 1));
        action->GetComponentInChildren<Text>(true)->SetFontSize(44);
        Image* coin = Box("Coin", action->transform(), {1, 0.5f}, {1, 0.5f}, {-45, 0}, {54, 54})
                          ->gameObject()
                          ->AddComponent<Image>();
        coin->sprite = SpriteFactory::Icon(IconShape::Coin, 64);
        coin->SetColor(Color(0.45f, 0.28f, 0.05f, 1));
        coin->raycastTarget = false;
        Image* check =
            Box("Check", cell, {1, 1}, {1, 1}, {-40, -40}, {70, 70})->gameObject()->AddComponent<Image>();
        check->sprite = SpriteFactory::Icon(IconShape::Check, 96);
        check->SetColor(Color(0.25f, 0.7f, 0.4f, 1));
        check->raycastTarget = false;
    }
    // Added last, when the children that Awake looks up by name are in place.
    row->gameObject()->AddComponent<ShopRow>();
    return row->gameObject();
}

void ShopRow::Awake() {
    Transform* row = transform();
    for (int i = 0; i < ShopRowData::kColumns && i < row->childCount(); ++i) {
        Cell& c = m_Cells[i];
        Transform* cell = row->GetChild(i);
        c.root = cell->gameObject();
        c.icon = cell->Find("Icon")->gameObject()->GetComponent<Image>();
        c.name = cell->Find("Name")->gameObject()->GetComponent<Text>();
        Transform* action = cell->Find("Action");
        c.action = action->gameObject()->GetComponent<Button>();
        c.label = action->Find("Label")->gameObject()->GetComponent<Text>();
        c.coin = action->Find("Coin")->gameObject();
        c.check = cell->Find("Check")->gameObject();
        // The listener captures the column, not the item, because a recycled row changes its
        // items: the press reads whatever m_Cells[i] holds at that moment. onPress is also checked
        // then, so it may be assigned after Awake.
        c.action->onClick.AddListener(this, [this, i] {
            if (onPress && m_Cells[i].item) onPress(m_Cells[i].item);
        });
    }
}

void ShopRow::UpdateScrollObject(const ShopRowData& data, int index) {
    DynamicScrollObject<ShopRowData>::UpdateScrollObject(data, index);
    for (int i = 0; i < ShopRowData::kColumns; ++i) {
        Cell& c = m_Cells[i];
        // Stored even when null, which clears the item of the row's previous use; the cell is then
        // hidden and skipped by ShopScreen::cells.
        c.item = data.items[i];
        if (!c.root) continue;
        c.root->SetActive(c.item != nullptr);
        if (!c.item) continue;
        c.icon->sprite = c.item->Icon();
        c.icon->SetColor(c.item->configuration().iconColor);
        c.name->SetText(c.item->Name());
    }
}

}  // namespace Tamsor::Shop
