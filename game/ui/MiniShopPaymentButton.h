#pragma once
// The mini shop's coin button for one offered item: shows the price (short form) and the
// payment icon, takes input only when the balance covers the price; Pay (bound to the button)
// reports the payment, takes the coins and unlocks and wears the item.
#include "engine/assets/ActionList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/publisher/ShopItem.h"
#include "game/publisher/ShopPage.h"
#include "game/util/GameCommon.h"

namespace Tamsor::Shop::UI {

class MiniShopPaymentButton : public game::ComponentT<MiniShopPaymentButton> {
public:
    template <class V>
    void Fields(V& v) {
        v("button", button);
        v("cost", cost);
        v("icon", icon);
        v("onPaymentDone", onPaymentDone);
    }
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> cost;
    engine::Ref<engine::Image> icon;
    engine::ActionList onPaymentDone;

    ShopPage* currentPage = nullptr;
    double currentPrice = 0;
    ShopItem* itemToUnlock = nullptr;

    void Show(ShopItem* item, ShopPage* page);
    void Pay();
    // "950", "1.5K", "2M": prices in short form.
    static std::string ShortNumber(double value);
};

}  // namespace Tamsor::Shop::UI
