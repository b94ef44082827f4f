/*
 * Runs the shop on one process-wide State that Initialize fills and Shutdown empties. Ownership is
 * read from Prefs each time it is asked for, while the item in use is a flag on each ShopItem,
 * restored from Prefs by Initialize. Buying with coins and unlocking by video both end in
 * UnlockItem, then UpdateItemSelectionState, which saves the choice and raises the event, and then
 * a new price for the item's page. Pointers to items, pages and categories last only until the
 * next Initialize or Shutdown.
 */
#include "game/publisher/Shop.h"

#include <algorithm>

#include "engine/storage/Prefs.h"
#include "game/publisher/Localization.h"
#include "game/publisher/OfflinePublisher.h"
#include "game/publisher/ShopScreen.h"
#include "game/publisher/Zephrin.h"

namespace Tamsor::Shop {

using engine::Prefs;

int ShopRuntimeData::categories = 0;
engine::Event<ShopItem*, bool> Shop::selectionChanged;
engine::Event<const Category*, int> Shop::categoryChanged;
std::function<void()> Shop::onScreenOpened;
std::function<void()> Shop::onScreenClosed;

namespace {
// The game's callbacks: the latest registration answers.
template <class F>
struct Callbacks : engine::detail::EventLink {
    // In order of registration: when the latest token goes, the callback registered before it
    // answers again.
    std::vector<std::pair<unsigned long long, F>> entries;
    // Ids start at 1 and are not reused, so removing one registration cannot hit another.
    unsigned long long next = 0;
    void Remove(unsigned long long id) override {
        std::erase_if(entries, [id](const auto& e) { return e.first == id; });
    }
    // Points into the vector, so call it at once and do not keep it across a registration or
    // removal.
    const F* Latest() const { return entries.empty() ? nullptr : &entries.back().second; }
};

struct State {
    std::shared_ptr<ShopStructure> structure;
    // Pages point into this catalogue, so it must be held for as long as they exist.
    std::shared_ptr<ItemsCustom> catalogue;
    std::vector<Category> categories;
    // One list per category index, parallel to categories. Items are held by pointer so their
    // addresses stay put when a vector grows; callers keep ShopItem pointers.
    std::vector<std::vector<std::unique_ptr<ShopItem>>> items;
    std::vector<std::unique_ptr<ShopPage>> pages;
    bool init = false;
    std::shared_ptr<Callbacks<Shop::CurrencyRequest>> currency =
        std::make_shared<Callbacks<Shop::CurrencyRequest>>();
    std::shared_ptr<Callbacks<Shop::PaymentRequest>> pay =
        std::make_shared<Callbacks<Shop::PaymentRequest>>();
    std::shared_ptr<Callbacks<Shop::RewardRequest>> reward =
        std::make_shared<Callbacks<Shop::RewardRequest>>();
    static constexpr unsigned kSeed = 20240611u;
    std::mt19937 random{kSeed};
};

// Made on first use, so the game can register its callbacks before Initialize has run.
State& S() {
    static State state;
    return state;
}

template <class F>
engine::Subscription Register(const std::shared_ptr<Callbacks<F>>& list, F callback) {
    const unsigned long long id = ++list->next;
    list->entries.push_back({id, std::move(callback)});
    return engine::Subscription(list, id);
}

// Keyed by the entry's id without the category, which is how an entry listed twice shares its
// ownership.
std::string OwnedKey(const ItemConfiguration& c) {
    return "pub.shop.owned." + c.id;
}
// Keyed by the category's index, for example "pub.shop.selected.2"; reordering the categories
// would attach saved choices to different ones.
std::string SelectedKey(int category) {
    return "pub.shop.selected." + std::to_string(category);
}
}  // namespace

std::string ShopItem::Name() const {
    return game::Localization::instance->GetTranslation(config_->nameKey);
}

bool ShopItem::IsUnlocked() const {
    return Prefs::GetInt(OwnedKey(*config_), 0) == 1;
}

// The price grows with what is already owned on the page: with a base of 100, a step of 50 and two
// owned entries it is 100 + 50 * 2 = 200. The result is stored, so it must be worked out again
// after an unlock. Entries are compared by address, since two items of one entry share its
// configuration.
void ShopPage::Recalculate() {
    // Owned entries of this page, each counted once even when listed in two categories.
    std::vector<const ItemConfiguration*> owned;
    for (auto& category : S().items)
        for (auto& item : category)
            if (item->configuration().page == index_ && item->IsUnlocked() &&
                std::find(owned.begin(), owned.end(), &item->configuration()) == owned.end())
                owned.push_back(&item->configuration());
    value_ = config_->basePrice + config_->priceStep * static_cast<double>(owned.size());
}

engine::Subscription Shop::askForCurrency(CurrencyRequest callback) {
    return Register(S().currency, std::move(callback));
}
engine::Subscription Shop::askToPay(PaymentRequest callback) {
    return Register(S().pay, std::move(callback));
}
engine::Subscription Shop::askToReward(RewardRequest callback) {
    return Register(S().reward, std::move(callback));
}

// Replaces the whole running shop but keeps the registered callbacks. The steps depend on each
// other: items must exist before ownership is granted, and ownership must be settled before the
// pages are priced.
void Shop::Initialize(std::shared_ptr<ShopStructure> structure,
                      const std::map<int, std::vector<const ItemConfiguration*>>& links,
                      std::shared_ptr<ItemsCustom> catalogue) {
    State& s = S();
    s.structure = std::move(structure);
    s.catalogue = std::move(catalogue);
    s.categories.clear();
    s.items.clear();
    s.pages.clear();
    if (s.catalogue)
        for (size_t i = 0; i < s.catalogue->pages.size(); ++i)
            s.pages.push_back(std::make_unique<ShopPage>(&s.catalogue->pages[i], static_cast<int>(i)));
    // The highest index decides the count, not the number of links: links for 0 and 2 give three
    // categories, with category 1 left empty.
    int count = 0;
    for (const auto& [index, entries] : links)
        count = std::max(count, index + 1);
    for (int c = 0; c < count; ++c) {
        Category category{c, ""};
        // The layout may name fewer categories than the links use; the rest keep an empty name
        // key.
        if (s.structure && c < static_cast<int>(s.structure->categories.size()))
            category.nameKey = s.structure->categories[c].nameKey;
        s.categories.push_back(category);
        s.items.emplace_back();
        auto it = links.find(c);
        if (it == links.end()) continue;
        for (const ItemConfiguration* config : it->second)
            if (config) s.items.back().push_back(std::make_unique<ShopItem>(config, c));
    }
    ShopRuntimeData::categories = count;
    s.init = true;
    s.random.seed(State::kSeed);  // the same draws in every run of the same game
    // First launch: the first item of each category is owned and worn.
    for (int c = 0; c < count; ++c) {
        auto& list = s.items[c];
        if (list.empty()) continue;
        // A missing selection marks the first launch for this category alone, so a category added
        // later also gets its free item.
        if (!Prefs::HasKey(SelectedKey(c))) {
            Prefs::SetInt(OwnedKey(list.front()->configuration()), 1);
            Prefs::SetString(SelectedKey(c), list.front()->configuration().id);
        }
        // A saved id that is no longer listed, or no longer owned, leaves the category with
        // nothing in use.
        const std::string selected = Prefs::GetString(SelectedKey(c));
        for (auto& item : list)
            item->IsUsed = item->configuration().id == selected && item->IsUnlocked();
    }
    for (auto& page : s.pages)
        page->Recalculate();
    game::OfflinePublisher::Get().analytics().Write("shop_init", {{"categories", count}});
}

bool Shop::IsInit() {
    return S().init;
}

// Closes the screen while the items and pages it may show still exist, then frees them. Saved
// ownership and the game's callbacks are not touched.
void Shop::Shutdown() {
    ShopScreen::Close(false);
    State& s = S();
    s.items.clear();
    s.categories.clear();
    s.pages.clear();
    s.structure.reset();
    s.catalogue.reset();
    s.init = false;
    ShopRuntimeData::categories = 0;
}

const Category* Shop::GetCategory(int index) {
    const State& s = S();
    return index >= 0 && index < static_cast<int>(s.categories.size()) ? &s.categories[index] : nullptr;
}

std::vector<ShopItem*> Shop::Items(int categoryIndex) {
    std::vector<ShopItem*> out;
    State& s = S();
    if (categoryIndex < 0 || categoryIndex >= static_cast<int>(s.items.size())) return out;
    for (auto& item : s.items[categoryIndex])
        out.push_back(item.get());
    return out;
}

// Shuffles all locked items and keeps the first ones, so none can come up twice. With three
// locked, asking for four gives nullopt, while asking for zero gives an empty list. A refused
// request returns before the shuffle and so does not advance the generator.
std::optional<std::vector<ShopItem*>> Shop::GetDistinctLockedItems(int categoryIndex, int amount) {
    std::vector<ShopItem*> locked;
    for (ShopItem* item : Items(categoryIndex))
        if (!item->IsUnlocked()) locked.push_back(item);
    if (amount < 0 || static_cast<int>(locked.size()) < amount) return std::nullopt;
    std::shuffle(locked.begin(), locked.end(), S().random);
    locked.resize(amount);
    return locked;
}

ShopPage* Shop::GetPage(const ShopItem* item) {
    if (!item) return nullptr;
    const int page = item->configuration().page;
    State& s = S();
    return page >= 0 && page < static_cast<int>(s.pages.size()) ? s.pages[page].get() : nullptr;
}

// Without a registered callback the balance counts as 0.
double Shop::GetCurrencyAmount(PaymentType type) {
    const auto* ask = S().currency->Latest();
    return ask ? (*ask)(type) : 0.0;
}

int Shop::GetCategoryIndex(const ShopItem* item) {
    return item ? item->categoryIndex() : -1;
}

ShopItem* Shop::GetSelectedItem(int categoryIndex) {
    for (ShopItem* item : Items(categoryIndex))
        if (item->IsUsed) return item;
    return nullptr;
}

void Shop::Save(const ShopItem* item) {
    Prefs::SetInt(OwnedKey(item->configuration()), 1);
    Prefs::Save();
}

// Ownership is saved first, so listeners to the selection event already see the item as unlocked.
// Page prices are left alone here; BuyWithCoins and UnlockWithVideo recalculate them afterwards.
void Shop::UnlockItem(ShopItem* item, bool autoSelect, bool updatePreSelectedItem) {
    if (!item) return;
    Save(item);
    game::OfflinePublisher::Get().analytics().Write("shop_unlock", {{"item", item->configuration().id}});
    if (!autoSelect) return;
    if (updatePreSelectedItem)
        if (ShopItem* before = GetSelectedItem(item->categoryIndex()); before && before != item)
            before->IsUsed = false;
    UpdateItemSelectionState(item, true);
}

void Shop::UpdateItemSelectionState(ShopItem* item, bool isSelected) {
    if (!item) return;
    // Deselecting clears only the running flag; the saved id stays as it was.
    if (!isSelected) {
        item->IsUsed = false;
        selectionChanged.Invoke(item, false);
        return;
    }
    // The old item is reported before the new one: moving from A to B raises (A, false), then (B,
    // true).
    for (ShopItem* other : Items(item->categoryIndex()))
        if (other != item && other->IsUsed) {
            other->IsUsed = false;
            selectionChanged.Invoke(other, false);
        }
    item->IsUsed = true;
    Prefs::SetString(SelectedKey(item->categoryIndex()), item->configuration().id);
    Prefs::Save();
    // Raised last, so a listener that calls GetSelectedItem gets the new item.
    selectionChanged.Invoke(item, true);
}

bool Shop::BuyWithCoins(ShopItem* item) {
    ShopPage* page = GetPage(item);
    // Every check comes before the payment request, so no coins are asked for an item that cannot
    // be bought. A null item has no page and stops at the first test.
    if (!page || !page->payment().usePayment || page->payment().paymentType != PaymentType::Coin ||
        item->IsUnlocked())
        return false;
    const auto* pay = S().pay->Latest();
    // The callback both decides and takes the coins; with none registered the purchase is refused.
    if (!pay || !(*pay)(page->payment().paymentType, page->GetPaymentValue())) return false;
    UnlockItem(item, true, true);
    // The new item now counts as owned, so the page's next price is one step higher.
    page->Recalculate();
    return true;
}

void Shop::UnlockWithVideo(ShopItem* item, std::function<void(bool)> done) {
    if (!item || item->IsUnlocked()) {
        // A null or owned item is answered at once, without showing a video.
        if (done) done(false);
        return;
    }
    // The callback keeps the id and category instead of the item pointer, which would dangle after
    // a new Initialize or a Shutdown.
    const std::string id = item->configuration().id;
    const int category = item->categoryIndex();
    game::Zephrin::ShowRewardedVideo([id, category, done](bool completed) {
        // The shop may have been set up again meanwhile: find the item anew.
        ShopItem* again = nullptr;
        for (ShopItem* i : Items(category))
            if (i->configuration().id == id) again = i;
        // The item may have become owned while the video ran; then no reward is reported and done
        // hears false.
        const bool unlock = completed && again && !again->IsUnlocked();
        if (unlock) {
            if (const auto* reward = S().reward->Latest()) (*reward)(RewardType::Item, 1);
            UnlockItem(again, true, true);
            if (ShopPage* page = GetPage(again)) page->Recalculate();
        }
        if (done) done(unlock);
    });
}

void Shop::Show(const Category* category) {
    ShopScreen::Open(category ? category->index : 0);
}

void Shop::Hide() {
    ShopScreen::Close(true);
}

bool Shop::IsShown() {
    return ShopScreen::IsOpen();
}

std::mt19937& Shop::Random() {
    return S().random;
}

}  // namespace Tamsor::Shop
