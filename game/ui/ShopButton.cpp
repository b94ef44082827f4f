/*
 * Follows the shop's category reports from Start to OnDestroy and shows the shop at the last
 * reported index.
 */
#include "game/ui/ShopButton.h"

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/publisher/Shop.h"

namespace game {

REGISTER_COMPONENT(ShopButton);
REGISTER_ACTION(ShopButton, "ShowShop", &ShopButton::ShowShop);

void ShopButton::Start() {
    m_CategoryChanged =
        Tamsor::Shop::Shop::categoryChanged.Subscribe([this](const Tamsor::Shop::Category* c, int) {
            // A null category leaves the last index in place.
            if (c) m_Category = c->index;
        });
}

void ShopButton::OnDestroy() {
    m_CategoryChanged.Unsubscribe();
}

void ShopButton::ShowShop() {
    // Until the shop is initialised, a click does nothing.
    if (!Tamsor::Shop::Shop::IsInit()) return;
    Tamsor::Shop::Shop::Show(Tamsor::Shop::Shop::GetCategory(m_Category));
}

}  // namespace game
