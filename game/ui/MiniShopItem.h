#pragma once
// One offer of the mini shop: the item's icon, a catch line, and how it can be had (the coin
// button, and the free video button as well when the coins are short or the item is sold for a
// video); a check mark once it is bought.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/publisher/ShopItem.h"
#include "game/ui/MiniShopPaymentButton.h"
#include "game/ui/MiniShopRewardButton.h"
#include "game/util/GameCommon.h"

namespace game {

class MiniShopItem : public ComponentT<MiniShopItem> {
public:
    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("icon", icon);
        v("paymentButton", paymentButton);
        v("rewardButton", rewardButton);
        v("checkMark", checkMark);
    }
    Ref<Text> text;
    Ref<Image> icon;
    Ref<Tamsor::Shop::UI::MiniShopPaymentButton> paymentButton;
    Ref<Tamsor::Shop::UI::MiniShopRewardButton> rewardButton;
    Ref<Image> checkMark;

    Tamsor::Shop::ShopItem* currentItem = nullptr;

    // An item is set and not bought yet.
    bool IsValid() const { return currentItem && !currentItem->IsMaxedOut(); }
    void Initialize(Tamsor::Shop::ShopItem* item, const std::string& catchLine);
    // Bought meanwhile: the check mark instead of the buttons.
    void ShowBought();
};

}  // namespace game
