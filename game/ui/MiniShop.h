#pragma once
// The end-of-level mini shop on the shop variant of the won screen: two locked items of one
// category (ShopValidator's offer), each with a catch line, bought for coins or, when the coins
// are short, for a rewarded video. Coming back from the full shop keeps the offer and shows only
// what was bought there (with its check mark, the panel no longer taking input); going on to the
// next level lets the next won screen draw a new offer.
#include <array>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/flow/MenuType.h"
#include "game/ui/MiniShopItem.h"
#include "game/util/GameCommon.h"

namespace game {

class MiniShop : public ComponentT<MiniShop> {
public:
    template <class V>
    void Fields(V& v) {
        v("miniShopItems", miniShopItems);
        v("middleText", middleText);
    }
    std::vector<Ref<MiniShopItem>> miniShopItems;  // at most two, one per offered item
    Ref<Text> middleText;

    static constexpr std::array<const char*, 8> catchLines = {
        "Shop_Wording_1", "Shop_Wording_2", "Shop_Wording_3", "Shop_Wording_4",
        "Shop_Wording_5", "Shop_Wording_6", "Shop_Wording_7", "Shop_Wording_8"};

    void Start() override;
    void OnDestroy() override;

private:
    void OnMenuChange(MenuType now, MenuType old);
    void SetUp();
    void Refresh();

    Ref<CanvasGroup> canvasGroup;
    Subscription m_MenuChange;
};

}  // namespace game
