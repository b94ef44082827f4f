/*
 * Shows one offered item in a slot and chooses the buttons by how its shop page sells it;
 * ShowBought later replaces them with the check mark.
 */
#include "game/ui/MiniShopItem.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/publisher/Shop.h"
#include "game/publisher/Zephrin.h"

namespace game {

REGISTER_COMPONENT(MiniShopItem);

using namespace Tamsor::Shop;

void MiniShopItem::Initialize(ShopItem* item, const std::string& catchLine) {
    currentItem = item;
    if (text) text->SetText(catchLine);
    if (icon && item) {
        icon->sprite = item->Icon();
        icon->SetColor(item->configuration().iconColor);
    }
    // A slot is filled again for later offers, so leftovers are hidden before the page decides
    // which buttons return. An item without a page gets none.
    if (checkMark) checkMark->gameObject()->SetActive(false);
    if (paymentButton) paymentButton->gameObject()->SetActive(false);
    if (rewardButton) rewardButton->gameObject()->SetActive(false);
    ShopPage* page = Shop::GetPage(item);
    if (!page) return;
    if (page->payment().usePayment) {
        if (paymentButton) paymentButton->Show(item, page);
        const double price = page->GetPaymentValue();
        // With a price of 500 and 300 coins both buttons show; with 500 coins the price is not
        // greater, so the video button stays hidden.
        if (price > Shop::GetCurrencyAmount(page->payment().paymentType) && rewardButton)
            rewardButton->Show(item, price, page->payment().paymentIcon);
    } else if (page->reward().useReward) {
        Zephrin::OnRewardedVideoButtonShown("Shop");
        if (rewardButton) rewardButton->Show(item);
    }
}

void MiniShopItem::ShowBought() {
    if (checkMark) checkMark->gameObject()->SetActive(true);
    if (paymentButton) paymentButton->gameObject()->SetActive(false);
    if (rewardButton) rewardButton->gameObject()->SetActive(false);
}

}  // namespace game
