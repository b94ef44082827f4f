/*
 * Runs the shop panel from opening to closing and turns presses into purchases or selections. Open
 * creates the screen once and builds its widgets, then shows a category; ShowCategory records it
 * in m_Category, recolours the tabs and has Rebuild cut the shop's items into rows for the
 * recycling list. Presses come back from the rows to Press, which asks Shop to act. RefreshCells
 * brings the balance, prices and buttons up to date after a rebuild or a press, and on every
 * Update while m_Open is set.
 */
#include "game/publisher/ShopScreen.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SpriteFactory.h"
#include "game/publisher/Localization.h"
#include "game/publisher/PanelWidgets.h"
#include "game/publisher/Shop.h"
#include "game/publisher/Zephrin.h"

namespace Tamsor::Shop {

using namespace engine;
using namespace game::widgets;

namespace {
const Color kPanel(0.16f, 0.1f, 0.06f, 0.98f);
// Gold marks the selected tab and coin prices; grey marks the other tabs and the item in use.
const Color kGold(1, 0.85f, 0.25f, 1);
const Color kGreen(0.25f, 0.7f, 0.4f, 1);
const Color kGrey(0.45f, 0.42f, 0.4f, 1);
const Color kVideo(0.9f, 0.35f, 0.55f, 1);

std::string Tr(const std::string& key) {
    return game::Localization::instance->GetTranslation(key);
}
// Rounds down, so 99.9 is shown as 99 and a balance does not look larger than it is.
std::string Price(double value) {
    return std::to_string(static_cast<long long>(std::floor(value)));
}
}  // namespace

ShopScreen* ShopScreen::Find() {
    if (!Runtime::HasCurrent()) return nullptr;
    auto found = Runtime::Current().FindObjectsOfType<ShopScreen>(true);
    return found.empty() ? nullptr : found.front();
}

bool ShopScreen::IsOpen() {
    ShopScreen* screen = Find();
    return screen && screen->m_Open;
}

void ShopScreen::Open(int categoryIndex) {
    ShopScreen* screen = Find();
    if (!screen) {
        GameObject* root = RectTransform::CreateObject("Shop Screen");
        root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
        DontDestroyOnLoad(root);
        screen = root->AddComponent<ShopScreen>();
        screen->Build();
    }
    // The earlier state is kept so that opening an already open screen only switches the category,
    // without announcing the opening again. On a real opening the game hears onScreenOpened before
    // the category is reported.
    const bool wasOpen = screen->m_Open;
    screen->m_Open = true;
    screen->m_Panel->SetActive(true);
    if (!wasOpen && Shop::onScreenOpened) Shop::onScreenOpened();
    screen->ShowCategory(categoryIndex);
}

void ShopScreen::Close(bool notify) {
    ShopScreen* screen = Find();
    if (!screen || !screen->m_Open) return;
    // Cleared before the callback, so a nested Close from onScreenClosed returns at the check
    // above.
    screen->m_Open = false;
    screen->m_Panel->SetActive(false);
    if (notify && Shop::onScreenClosed) Shop::onScreenClosed();
}

Button* ShopScreen::tab(int index) const {
    // Build makes tabs only for two or more categories, so with a single one even index 0 gives
    // nullptr.
    return index >= 0 && index < static_cast<int>(m_Tabs.size()) ? m_Tabs[index].get() : nullptr;
}

void ShopScreen::Build() {
    RectTransform* panel = Box("Panel", transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Fill(panel, kPanel);  // takes every tap that misses a button
    m_Panel = panel->gameObject();
    Label(Box("Title", panel, {0, 1}, {1, 1}, {0, -170}, {0, 140}), "shop_title", 96, Color::white)
        ->SetOutline(0.08f, Color(0.3f, 0.16f, 0.02f, 1));
    RectTransform* pill = Box("Balance", panel, {1, 1}, {1, 1}, {-230, -300}, {380, 100});
    Fill(pill, Color(0, 0, 0, 0.35f), true);
    RectTransform* coin = Box("Coin", pill, {1, 0.5f}, {1, 0.5f}, {-60, 0}, {70, 70});
    Image* coinImage = coin->gameObject()->AddComponent<Image>();
    coinImage->sprite = SpriteFactory::Icon(IconShape::Coin, 96);
    coinImage->SetColor(kGold);
    m_Balance = Label(Box("Amount", pill, {0, 0}, {1, 1}, {-50, 0}, {-120, 0}), "", 58, kGold);
    m_Balance->SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Middle);

    const int categories = Shop::CategoryCount();
    if (categories > 1)
        for (int c = 0; c < categories; ++c) {
            // The tabs share a width of 900 centred on the panel: two categories give width 450, x
            // = -225 and 225, and buttons 430 wide.
            const float width = 900.0f / categories;
            const float x = -450 + width * (c + 0.5f);
            const Category* category = Shop::GetCategory(c);
            Button* b = MakeButton("Tab", panel, {0.5f, 1}, {x, -440}, {width - 20, 120},
                                   category ? category->nameKey : "", kGrey);
            b->onClick.AddListener(this, [this, c] { ShowCategory(c); });
            m_Tabs.push_back(b);
        }
    RectTransform* view = Box("Items", panel, {0.5f, 1}, {0.5f, 1}, {0, -540}, {1000, 1040});
    view->SetPivot({0.5f, 1});
    view->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));  // takes drags anywhere
    view->gameObject()->AddComponent<RectMask2D>();
    Box("Content", view, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Kept inactive while the scroll component is added and its axes are set, so the view is
    // switched on with vertical scrolling already chosen.
    view->gameObject()->SetActive(false);
    m_Scroll = view->gameObject()->AddComponent<game::dynamicscroll::DynamicScrollRect>();
    m_Scroll->horizontal = false;
    m_Scroll->vertical = true;
    view->gameObject()->SetActive(true);
    m_RowTemplate = ShopRow::BuildTemplate(transform());
    m_List.spacing = 30;
    // Rows get their handler when the pool creates them; a reused row keeps it and passes
    // whichever item it holds by then.
    m_List.objectPool.OnObjectCreationCallBack.Add(
        this, [this](ShopRow* row) { row->onPress = [this](ShopItem* item) { Press(item); }; });
    m_Back = MakeButton("Back", panel, {0.5f, 0}, {0, 250}, {420, 140}, "shop_back", kGreen);
    m_Back->onClick.AddListener(this, [] { Shop::Hide(); });
    m_Panel->SetActive(false);
}

void ShopScreen::ShowCategory(int categoryIndex) {
    // An index out of range falls back to the first category: with two categories, -1 and 2 both
    // open 0.
    if (categoryIndex < 0 || categoryIndex >= Shop::CategoryCount()) categoryIndex = 0;
    m_Category = categoryIndex;
    for (size_t i = 0; i < m_Tabs.size(); ++i)
        if (m_Tabs[i])
            m_Tabs[i]->GetComponent<Image>()->SetColor(static_cast<int>(i) == m_Category ? kGold : kGrey);
    Rebuild();
    // Invoked after Rebuild, so listeners run when the list already holds the new category.
    // Pressing the current tab reports it again.
    Shop::categoryChanged.Invoke(Shop::GetCategory(m_Category), 0);
}

void ShopScreen::Rebuild() {
    const std::vector<ShopItem*> items = Shop::Items(m_Category);
    std::vector<ShopRowData> rows;
    for (size_t i = 0; i < items.size(); ++i) {
        // A new row starts at items 0, 3, 6 and so on; five items make two rows, the second with
        // its last column left null.
        if (i % ShopRowData::kColumns == 0) rows.emplace_back();
        rows.back().items[i % ShopRowData::kColumns] = items[i];
    }
    // While Initiate returns false, the next Rebuild calls it again instead of ChangeList.
    if (!m_ListReady)
        m_ListReady = m_List.Initiate(m_Scroll, std::move(rows), 0, m_RowTemplate);
    else
        m_List.ChangeList(std::move(rows), 0);
    RefreshCells();
}

// The cells are copies, but their references lead to the live widgets, which is how RefreshCells
// changes the screen through them.
std::vector<ShopScreen::Cell> ShopScreen::cells() const {
    std::vector<Cell> out;
    for (ShopRow* row : m_List.Active())
        for (const Cell& c : row->cells())
            if (c.item) out.push_back(c);
    return out;
}

// An owned item is selected. A locked one is bought with coins only if its page both uses payment
// and takes coins; any other page leads to a video.
void ShopScreen::Press(ShopItem* item) {
    if (item->IsUnlocked()) {
        Shop::UpdateItemSelectionState(item, true);
    } else if (ShopPage* page = Shop::GetPage(item)) {
        if (page->payment().usePayment && page->payment().paymentType == PaymentType::Coin)
            Shop::BuyWithCoins(item);
        else
            Shop::UnlockWithVideo(item);
    }
    RefreshCells();
}

void ShopScreen::RefreshCells() {
    const double balance = Shop::GetCurrencyAmount(PaymentType::Coin);
    if (m_Balance) m_Balance->SetText(Price(balance));
    for (Cell& cell : cells()) {
        if (!cell.action) continue;
        ShopItem* item = cell.item;
        Image* look = cell.action->GetComponent<Image>();
        cell.check->SetActive(item->IsUsed);
        // Cells are reused, so the coin and the label's margin are reset first; otherwise a cell
        // that showed a price would keep both once its item is owned.
        cell.coin->SetActive(false);
        cell.label->rectTransform()->SetOffsetMax({0, 0});
        if (item->IsUnlocked()) {
            cell.label->SetText(item->IsUsed ? Tr("shop_in_use") : Tr("shop_use"));
            look->SetColor(item->IsUsed ? kGrey : kGreen);
            cell.action->SetInteractable(!item->IsUsed);
            continue;
        }
        ShopPage* page = Shop::GetPage(item);
        const bool coins =
            page && page->payment().usePayment && page->payment().paymentType == PaymentType::Coin;
        if (coins) {
            cell.label->SetText(Price(page->GetPaymentValue()));
            cell.coin->SetActive(true);
            cell.label->rectTransform()->SetOffsetMax({-60, 0});  // room for the coin
            look->SetColor(kGold);
            // Compares the unrounded amounts: a balance of 100.2 and a price of 100.5 both read
            // 100, yet the button stays disabled.
            cell.action->SetInteractable(balance >= page->GetPaymentValue());
        } else {
            cell.label->SetText("\u25B6 " + Tr("Free"));
            look->SetColor(kVideo);
            cell.action->SetInteractable(game::Zephrin::IsRewardedVideoAvailable(true));
        }
    }
}

void ShopScreen::Update() {
    // Balance and video availability change from outside (videos reloading, coins paid).
    if (m_Open) RefreshCells();
}

}  // namespace Tamsor::Shop
