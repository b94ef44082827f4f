#pragma once
// A catalogue page as the running shop sees it: how its items are paid and what the next one
// costs (the base price plus one price step for every item of the page already owned, counted
// again by Recalculate after a purchase).
#include "game/publisher/ShopPageConfiguration.h"

namespace Tamsor::Shop {

class ShopPage {
public:
    ShopPage(const ShopPageConfiguration* config, int index) : config_(config), index_(index) {}

    struct Payment {
        bool usePayment;
        PaymentType paymentType;
        std::shared_ptr<engine::Sprite> paymentIcon;
    };
    struct Reward {
        bool useReward;
    };
    Payment payment() const { return {config_->usePayment, config_->paymentType, config_->paymentIcon}; }
    Reward reward() const { return {config_->useReward}; }
    int index() const { return index_; }

    double GetPaymentValue() const { return value_; }
    void Recalculate();

private:
    const ShopPageConfiguration* config_;
    int index_;
    double value_ = 0;
};

}  // namespace Tamsor::Shop
