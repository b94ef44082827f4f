#pragma once
// Opens the shop's screen (ShowShop, bound to the button's click list) on the category it showed
// last.
#include "game/publisher/Category.h"
#include "game/util/GameCommon.h"

namespace game {

class ShopButton : public ComponentT<ShopButton> {
public:
    void ShowShop();
    int currentCategory() const { return m_Category; }

    void Start() override;
    void OnDestroy() override;

private:
    int m_Category = -1;  // none reported yet: the shop's default
    Subscription m_CategoryChanged;
};

}  // namespace game
