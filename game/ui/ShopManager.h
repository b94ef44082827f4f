#pragma once
// Connects the publisher layer's shop to the game: on its first frame (when the shop is switched
// on remotely) it hands the shop its catalogue in the layout chosen by ABTest (everything on one
// page, or bark and heartwood skins in two categories) and answers the shop's questions about
// coins from the money manager. It also switches the game's screens when the shop's own screen
// opens and closes, and tells the won screen whether the mini shop has something to offer.
#include <map>
#include <memory>
#include <vector>

#include "game/flow/MenuType.h"
#include "game/publisher/ItemsCustom.h"
#include "game/publisher/ShopStructure.h"
#include "game/util/GameCommon.h"

namespace game {

class ShopManager : public ComponentT<ShopManager> {
public:
    enum class AbTests : std::int32_t { Shop1Page = 0, Shop2Categories = 1 };

    template <class V>
    void Fields(V& v) {
        v("items", items);
        v("structure1Page", structure1Page);
        v("structure2Categories", structure2Categories);
        v("ABTest", ABTest);
    }
    std::shared_ptr<Tamsor::Shop::ItemsCustom> items;
    std::shared_ptr<Tamsor::Shop::ShopStructure> structure1Page;
    std::shared_ptr<Tamsor::Shop::ShopStructure> structure2Categories;
    AbTests ABTest = AbTests::Shop2Categories;

    // Built on the first frame: per category index, its catalogue entries.
    std::map<int, std::vector<const Tamsor::Shop::ItemConfiguration*>> links;
    std::shared_ptr<Tamsor::Shop::ShopStructure> currentStructure;

    // The shop's three questions, as the game answers them.
    static double Currency(Tamsor::Shop::PaymentType type);
    static bool Pay(Tamsor::Shop::PaymentType type, double cost);
    static bool Reward(Tamsor::Shop::RewardType type, double quantity);

    void Start() override;
    void OnDestroy() override;

private:
    Subscription m_Currency, m_Pay, m_Reward;
    MenuType m_ScreenBeforeShop = MenuType::START;
    bool m_Initialized = false;
};

KNIFE_ENUM_NAMES(ShopManager::AbTests, Shop1Page, Shop2Categories);

}  // namespace game
