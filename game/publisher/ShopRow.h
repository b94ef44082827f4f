#pragma once
// A row of the shop screen's recycling list: up to three item cells side by side. The row fills
// its cells from its data (icon, name, and what the item takes) and hands presses of a cell's
// button to the screen.
#include <array>
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/publisher/ShopItem.h"
#include "game/ui/DynamicScrollObject.h"

namespace Tamsor::Shop {

struct ShopRowData {
    static constexpr int kColumns = 3;
    std::array<ShopItem*, kColumns> items{};
};

class ShopRow : public game::ComponentT<ShopRow, game::dynamicscroll::DynamicScrollObject<ShopRowData>> {
public:
    struct Cell {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Button> action;
        engine::Ref<engine::Text> label;
        engine::Ref<engine::GameObject> coin;
        engine::Ref<engine::GameObject> check;
        ShopItem* item = nullptr;
    };

    std::string objectName() const override { return "ShopRow"; }
    // Lays out an empty row (the list's template) under parent: cells of 300 x 360, 30 apart.
    static engine::GameObject* BuildTemplate(engine::Transform* parent);

    std::function<void(ShopItem*)> onPress;
    const std::array<Cell, ShopRowData::kColumns>& cells() const { return m_Cells; }

    void UpdateScrollObject(const ShopRowData& data, int index) override;
    void Awake() override;

private:
    std::array<Cell, ShopRowData::kColumns> m_Cells;
};

}  // namespace Tamsor::Shop
