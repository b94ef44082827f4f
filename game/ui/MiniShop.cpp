/*
 * Fills the mini shop's slots as the menu changes. Arriving from an ordinary screen runs SetUp,
 * which deals the current offer to the slots; arriving from the full shop runs Refresh, which only
 * updates the slots already dealt.
 */
#include "game/ui/MiniShop.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/Localization.h"
#include "game/publisher/Shop.h"
#include "game/ui/ShopValidator.h"

namespace game {

REGISTER_COMPONENT(MiniShop);

void MiniShop::Start() {
    canvasGroup = GetComponent<CanvasGroup>();
    if (MenuManager::instance)
        m_MenuChange = MenuManager::instance->onMenuChange.Subscribe(
            [this](MenuType now, MenuType old) { OnMenuChange(now, old); });
}

void MiniShop::OnDestroy() {
    m_MenuChange.Unsubscribe();
}

void MiniShop::OnMenuChange(MenuType now, MenuType old) {
    if (now == MenuType::GAME_WON_AB_SHOP) {
        gameObject()->SetActive(true);
        if (old == MenuType::SHOP)
            Refresh();
        else
            SetUp();
    } else if (old == MenuType::GAME_WON_AB_SHOP && now != MenuType::SHOP) {
        // Skipped on the way to the full shop, because Refresh needs the same offer on return.
        Tamsor::Shop::ShopValidator::ResetItems();
    }
}

void MiniShop::SetUp() {
    if (canvasGroup) {
        canvasGroup->interactable = true;
        canvasGroup->blocksRaycasts = true;
    }
    if (middleText) middleText->gameObject()->SetActive(true);
    const auto& offer = Tamsor::Shop::ShopValidator::Items();
    std::vector<const char*> lines(catchLines.begin(), catchLines.end());
    std::shuffle(lines.begin(), lines.end(), Tamsor::Shop::Shop::Random());
    for (size_t i = 0; i < miniShopItems.size(); ++i) {
        MiniShopItem* slot = miniShopItems[i].get();
        if (!slot) continue;
        const bool offered = i < offer.size();
        slot->gameObject()->SetActive(offered);
        if (offered)
            slot->Initialize(offer[i], Localization::instance->GetTranslation(lines[i % lines.size()]));
    }
}

void MiniShop::Refresh() {
    bool anyBought = false;
    // An empty slot is not valid either, so currentItem is tested separately to keep it from being
    // marked as bought.
    for (const Ref<MiniShopItem>& slot : miniShopItems)
        if (slot && slot->currentItem && !slot->IsValid()) {
            slot->ShowBought();
            anyBought = true;
        }
    // With nothing bought, the offer stays open just as it was left.
    if (!anyBought) return;
    if (canvasGroup) canvasGroup->interactable = false;
    if (middleText) middleText->gameObject()->SetActive(false);
    for (const Ref<MiniShopItem>& slot : miniShopItems)
        if (slot && slot->IsValid()) slot->gameObject()->SetActive(false);
}

}  // namespace game
