/*
 * Wires the shop to the game in Start and undoes it in OnDestroy. The money callbacks are
 * subscribed first, then the catalogue is sorted into links by category index and passed to
 * Shop::Initialize, and the screen hooks and the offer test come last. With the shop switched off
 * in the remote config, Start leaves all of this undone.
 */
#include "game/ui/ShopManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/MT_GameWon.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/Shop.h"
#include "game/ui/ShopValidator.h"

namespace game {

REGISTER_COMPONENT(ShopManager);

using namespace Tamsor::Shop;

double ShopManager::Currency(PaymentType) {
    return MoneyManager::money();
}

bool ShopManager::Pay(PaymentType, double cost) {
    const int balance = MoneyManager::money();
    // A balance equal to the cost is enough: 100 coins pay a cost of 100 and leave 0. A refusal
    // leaves the balance as it was.
    if (balance < cost) return false;
    MoneyManager::SetMoney(balance - static_cast<int>(cost));
    return true;
}

bool ShopManager::Reward(RewardType type, double quantity) {
    // Other reward types leave the coins alone and still answer true.
    if (type == RewardType::Coin) MoneyManager::SetMoney(MoneyManager::money() + static_cast<int>(quantity));
    return true;
}

void ShopManager::Start() {
    if (!RemoteConfigLoader::ShopConfig.IsShopActive) return;
    m_Currency = Shop::askForCurrency(&ShopManager::Currency);
    m_Pay = Shop::askToPay(&ShopManager::Pay);
    m_Reward = Shop::askToReward(&ShopManager::Reward);
    // The lists hold plain pointers into items->items, so that vector must not be resized while
    // they are in use.
    links.clear();
    if (items) {
        if (ABTest == AbTests::Shop1Page) {
            for (const ItemConfiguration& c : items->items)
                links[0].push_back(&c);
            currentStructure = structure1Page;
        } else {
            // Indexing a map creates the entry, so both categories exist even if no item carries
            // their tag.
            links[0];
            links[1];
            for (const ItemConfiguration& c : items->items) {
                // The two tests are independent: an item with both tags is listed twice, one with
                // neither not at all.
                if (c.HasTag(ShopTag::OUTSIDE_TRUNK)) links[0].push_back(&c);
                if (c.HasTag(ShopTag::INSIDE_TRUNK)) links[1].push_back(&c);
            }
            currentStructure = structure2Categories;
        }
    }
    ShopValidator::ResetItems();
    Shop::Initialize(currentStructure, links, items);
    m_Initialized = true;

    // The shop's screen is a screen of the game too: it remembers where it was opened from.
    Shop::onScreenOpened = [this] {
        MenuManager* menus = MenuManager::instance;
        if (!menus) return;
        // Read before ChangeMenu, so that it holds the screen to return to and not SHOP.
        m_ScreenBeforeShop = menus->CurrentMenu()->BasicType();
        menus->ChangeMenu(MenuType::SHOP);
    };
    Shop::onScreenClosed = [this] {
        if (MenuManager::instance) MenuManager::instance->ChangeMenu(m_ScreenBeforeShop);
    };
    ShopOffer::Install([] { return ShopValidator::IsValid(); });
}

void ShopManager::OnDestroy() {
    m_Currency.Unsubscribe();
    m_Pay.Unsubscribe();
    m_Reward.Unsubscribe();
    // False when Start returned early, and then there are no hooks to remove and no shop to shut
    // down.
    if (!m_Initialized) return;
    // Both hooks capture this, so they are cleared before the component goes.
    Shop::onScreenOpened = nullptr;
    Shop::onScreenClosed = nullptr;
    if (Runtime::HasCurrent()) ShopOffer::Install(nullptr);
    ShopValidator::ResetItems();
    Shop::Shutdown();
}

}  // namespace game
