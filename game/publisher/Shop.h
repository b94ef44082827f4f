#pragma once
// The publisher layer's shop, offline: the running catalogue of one layout (categories of items
// built from the game's links), item ownership and selection, persisted in the saves
// ("pub.shop.owned.<id>" = 1, "pub.shop.selected.<category>" = the selected item's id), and the
// full shop screen. At first launch the first item of each category is owned and selected.
//
// Coins never move inside the shop: it asks the game through the three callbacks the game
// registers (askForCurrency for the balance, askToPay to take a price, askToReward to give a
// reward). Every selection change raises selectionChanged (the trunks dress themselves from it);
// the screen reports the category it shows through categoryChanged. Random draws use the shop's
// own generator, never the game's shared one.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Event.h"
#include "game/publisher/Category.h"
#include "game/publisher/ItemConfiguration.h"
#include "game/publisher/ItemsCustom.h"
#include "game/publisher/ShopItem.h"
#include "game/publisher/ShopPage.h"
#include "game/publisher/ShopRuntimeData.h"
#include "game/publisher/ShopStructure.h"

namespace Tamsor::Shop {

class Shop {
public:
    Shop() = delete;

    using CurrencyRequest = std::function<double(PaymentType)>;
    using PaymentRequest = std::function<bool(PaymentType, double)>;
    using RewardRequest = std::function<bool(RewardType, double)>;

    // Callbacks into the game; the token removes the registration when dropped.
    [[nodiscard]] static engine::Subscription askForCurrency(CurrencyRequest callback);
    [[nodiscard]] static engine::Subscription askToPay(PaymentRequest callback);
    [[nodiscard]] static engine::Subscription askToReward(RewardRequest callback);

    // Sets up the shop with a layout and, per category index, its entries of the catalogue (which
    // also gives the pages the entries name). IsInit afterwards.
    static void Initialize(std::shared_ptr<ShopStructure> structure,
                           const std::map<int, std::vector<const ItemConfiguration*>>& links,
                           std::shared_ptr<ItemsCustom> catalogue);
    static bool IsInit();
    // Forgets the running shop (the game scene went away).
    static void Shutdown();

    static int CategoryCount() { return ShopRuntimeData::categories; }
    static const Category* GetCategory(int index);
    static std::vector<ShopItem*> Items(int categoryIndex);

    // `amount` distinct locked items of the category, or nothing when there are not that many.
    static std::optional<std::vector<ShopItem*>> GetDistinctLockedItems(int categoryIndex, int amount);
    static ShopPage* GetPage(const ShopItem* item);
    static double GetCurrencyAmount(PaymentType type);
    static int GetCategoryIndex(const ShopItem* item);
    static ShopItem* GetSelectedItem(int categoryIndex);
    // The item becomes owned; with autoSelect it becomes the selected item of its category
    // (updatePreSelectedItem: the item selected before is no longer in use).
    static void UnlockItem(ShopItem* item, bool autoSelect, bool updatePreSelectedItem);
    static void UpdateItemSelectionState(ShopItem* item, bool isSelected);

    // An item of a coin page bought through askToPay, then unlocked and worn; false when the
    // game refused the payment (or the item is owned or not sold for coins).
    static bool BuyWithCoins(ShopItem* item);
    // An item of a video page (or any page, as a free alternative) after a rewarded video watched
    // to the end: askToReward(Item, 1), then unlocked and worn. `done` hears whether it was.
    static void UnlockWithVideo(ShopItem* item, std::function<void(bool)> done = nullptr);

    // Opens the shop's own screen on a category (nullptr: the first).
    static void Show(const Category* category);
    static void Hide();
    static bool IsShown();

    // Raised when an item's selection changes.
    static engine::Event<ShopItem*, bool> selectionChanged;
    // The category the screen shows (on opening and on every tab change) and its page index.
    static engine::Event<const Category*, int> categoryChanged;
    // The screen opened / closed: the game switches its screens.
    static std::function<void()> onScreenOpened;
    static std::function<void()> onScreenClosed;

    // The shop's generator, for tests that need a known draw.
    static std::mt19937& Random();

private:
    static void Save(const ShopItem* item);
};

}  // namespace Tamsor::Shop
