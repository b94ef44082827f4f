#pragma once
// The mini shop's free button for one offered item: "Free!" for a rewarded video, with the price
// crossed out when it stands in for a payment the balance cannot cover. The publisher's
// rewarded-video button on the same object shows the video; a video watched to the end reports
// the reward and unlocks and wears the item.
#include "engine/assets/ActionList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/publisher/IRewardedVideoListener.h"
#include "game/publisher/ShopItem.h"
#include "game/util/GameCommon.h"

namespace Tamsor::Shop::UI {

class MiniShopRewardButton : public game::ComponentT<MiniShopRewardButton>,
                             public game::IRewardedVideoListener {
public:
    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("button", button);
        v("paymentPlaceholderTrs", paymentPlaceholderTrs);
        v("cost", cost);
        v("icon", icon);
        v("onRewardGiven", onRewardGiven);
    }
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Transform> paymentPlaceholderTrs;  // the crossed-out price
    engine::Ref<engine::Text> cost;
    engine::Ref<engine::Image> icon;
    engine::ActionList onRewardGiven;

    ShopItem* item = nullptr;

    void Show(ShopItem* shopItem, double price = 0, std::shared_ptr<engine::Sprite> paymentIcon = nullptr);
    void OnRVLoaded(bool loaded);
    void OnRVCompleted(bool completed);

    void OnRewardedVideoAvailability(bool loaded) override { OnRVLoaded(loaded); }
    void OnRewardedVideoResult(bool completed) override { OnRVCompleted(completed); }

private:
    void GiveReward();
};

}  // namespace Tamsor::Shop::UI
