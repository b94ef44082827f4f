#pragma once
// How the items of one catalogue page are paid for: coins at a price that grows by `priceStep`
// with every item of the page already owned, or a rewarded video (a reward page).
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"
#include "game/publisher/ShopTypes.h"

namespace Tamsor::Shop {

struct ShopPageConfiguration {
    std::string nameKey;
    bool usePayment = true;
    PaymentType paymentType = PaymentType::Coin;
    std::shared_ptr<engine::Sprite> paymentIcon;
    double basePrice = 0;
    double priceStep = 0;
    bool useReward = false;

    template <class V>
    void Fields(V& v) {
        v("nameKey", nameKey);
        v("usePayment", usePayment);
        v("paymentType", paymentType);
        v("paymentIcon", paymentIcon);
        v("basePrice", basePrice);
        v("priceStep", priceStep);
        v("useReward", useReward);
    }
};

}  // namespace Tamsor::Shop
