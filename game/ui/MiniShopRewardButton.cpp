/*
 * Pays out one shop item for a rewarded video. Show stores the item and dresses the button; later
 * availability callbacks only switch whether it can be pressed, while a completed result goes
 * through GiveReward before availability is asked again. The item kept by Show is the one the
 * later result pays out, so Show has to come first.
 */
#include "game/ui/MiniShopRewardButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/text/NumberFormat.h"
#include "game/publisher/AnalyticsStorage.h"
#include "game/publisher/Localization.h"
#include "game/publisher/Shop.h"
#include "game/publisher/Zephrin.h"

namespace Tamsor::Shop::UI {

REGISTER_COMPONENT(MiniShopRewardButton);

void MiniShopRewardButton::Show(ShopItem* shopItem, double price,
                                std::shared_ptr<engine::Sprite> paymentIcon) {
    item = shopItem;
    gameObject()->SetActive(true);
    if (paymentPlaceholderTrs) {
        // A price of 0, the default, hides the placeholder and leaves its old cost and icon in
        // place; a price of 250 shows it and fills in both.
        paymentPlaceholderTrs->gameObject()->SetActive(price > 0);
        if (price > 0) {
            if (cost) cost->SetText(engine::NumberFormat::General(price));
            if (icon) icon->sprite = std::move(paymentIcon);
        }
    }
    if (text) text->SetText(game::Localization::instance->GetTranslation("Free") + "!");
    if (button) button->SetInteractable(game::Zephrin::IsRewardedVideoAvailable(true));
}

void MiniShopRewardButton::OnRVLoaded(bool loaded) {
    if (button) button->SetInteractable(loaded);
}

void MiniShopRewardButton::OnRVCompleted(bool completed) {
    if (completed) GiveReward();
    if (button) button->SetInteractable(game::Zephrin::IsRewardedVideoAvailable(true));
}

void MiniShopRewardButton::GiveReward() {
    // A result that arrives before Show has stored an item gives nothing and tracks nothing.
    if (!item) return;
    game::Zephrin::TrackCustomEvent(
        "endgame_shop_reward_payment",
        {{"level_number", static_cast<std::int64_t>(game::AnalyticsStorage::CurrentLevel())},
         {"game_count", std::to_string(game::AnalyticsStorage::GameCount())},
         {"rv_shown", static_cast<std::int64_t>(game::AnalyticsStorage::RewardedVideosWatched())},
         {"item_unlocked", item->Name()}},
        "custom", nullptr);
    // The lookup goes by the new item's category, so the used marks of other categories stay as
    // they are.
    if (ShopItem* before = Shop::GetSelectedItem(Shop::GetCategoryIndex(item))) before->IsUsed = false;
    Shop::UnlockItem(item, true, true);
    Shop::UpdateItemSelectionState(item, true);
    onRewardGiven.Invoke();
}

}  // namespace Tamsor::Shop::UI
