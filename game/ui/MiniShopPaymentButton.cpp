/*
 * Sells one shop item for coins. Show stores the item, its page and the price and sets up the
 * button; Pay works from those stored values, so it does nothing until Show has supplied an item.
 */
#include "game/ui/MiniShopPaymentButton.h"

#include <cmath>

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/NumberFormat.h"
#include "game/economy/MoneyManager.h"
#include "game/publisher/AnalyticsStorage.h"
#include "game/publisher/Shop.h"
#include "game/publisher/Zephrin.h"

namespace Tamsor::Shop::UI {

REGISTER_COMPONENT(MiniShopPaymentButton);
REGISTER_ACTION(MiniShopPaymentButton, "Pay", &MiniShopPaymentButton::Pay);

// Rounds down, so a price never looks higher than it is: 1999 becomes 1.999, is cut to 1.9 and
// reads "1.9K". A trailing ".0" is dropped, which turns 2000000 into "2M".
std::string MiniShopPaymentButton::ShortNumber(double value) {
    const char* suffix[] = {"", "K", "M", "B"};
    int k = 0;
    // Stops at the last suffix, so larger values just grow in front of it: 5000000000000 reads
    // "5000B".
    while (std::fabs(value) >= 1000 && k < 3) {
        value /= 1000;
        ++k;
    }
    if (k == 0) return engine::NumberFormat::General(std::floor(value));
    std::string text = engine::NumberFormat::Fixed(std::floor(value * 10) / 10, 1);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text + suffix[k];
}

void MiniShopPaymentButton::Show(ShopItem* item, ShopPage* page) {
    itemToUnlock = item;
    currentPage = page;
    gameObject()->SetActive(true);
    // Without a page the price is 0, and the icon and the button's interactable state stay as they
    // were.
    currentPrice = page ? page->GetPaymentValue() : 0;
    if (cost) cost->SetText(ShortNumber(currentPrice));
    if (icon && page) icon->sprite = page->payment().paymentIcon;
    if (button && page)
        button->SetInteractable(Shop::GetCurrencyAmount(page->payment().paymentType) >= currentPrice);
}

void MiniShopPaymentButton::Pay() {
    if (!itemToUnlock) return;
    // Read before any coins are taken, so the event carries the balance held before the purchase.
    const int balance = game::MoneyManager::money();
    game::Zephrin::TrackCustomEvent(
        "endgame_shop_coin_payment",
        {{"level_number", static_cast<std::int64_t>(game::AnalyticsStorage::CurrentLevel())},
         {"game_count", std::to_string(game::AnalyticsStorage::GameCount())},
         {"user_coin", static_cast<std::int64_t>(balance)},
         {"cost", currentPrice},
         {"item_unlocked", itemToUnlock->Name()}},
        "custom", nullptr);
    if (!currentPage) return;
    // The button is off when the coins are short; a press that comes anyway buys nothing.
    if (balance < currentPrice) return;
    game::MoneyManager::SetMoney(balance - static_cast<int>(currentPrice));
    // Clears the mark on the category's selected item before the new one is unlocked and selected;
    // with no selection there is nothing to clear.
    if (ShopItem* before = Shop::GetSelectedItem(Shop::GetCategoryIndex(itemToUnlock)))
        before->IsUsed = false;
    Shop::UnlockItem(itemToUnlock, true, true);
    Shop::UpdateItemSelectionState(itemToUnlock, true);
    currentPage->Recalculate();
    // Comes last, so that listeners find the coins taken and the item unlocked.
    onPaymentDone.Invoke();
}

}  // namespace Tamsor::Shop::UI
