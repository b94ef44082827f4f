// The advert calls of the publisher facade, answered by the offline advert simulator.
#include "game/publisher/AdSimulator.h"
#include "game/publisher/Zephrin.h"

namespace game {

// The argument is dropped, so true and false give the same answer. The open shop screen asks on
// every update for its video buttons.
bool Zephrin::IsRewardedVideoAvailable(bool) {
    return AdSimulator::Get().IsRewardedVideoAvailable();
}

// The caller must keep the returned subscription, since dropping it ends the notifications.
engine::Subscription Zephrin::SubscribeOnRewardedVideoLoaded(std::function<void(bool)> handler) {
    return AdSimulator::Get().SubscribeRewardedLoaded(std::move(handler));
}

void Zephrin::UnSubscribeOnRewardedVideoLoaded(engine::Subscription& subscription) {
    subscription.Unsubscribe();
}

void Zephrin::ShowRewardedVideo(std::function<void(bool)> onComplete) {
    AdSimulator::Get().ShowRewardedVideo(std::move(onComplete));
}

bool Zephrin::IsInterstitialAvailable(bool) {
    return AdSimulator::Get().IsInterstitialAvailable();
}

// Only the callback reaches the simulator; the flag has no effect.
void Zephrin::ShowInterstitial(std::function<void(bool)> onComplete, bool) {
    AdSimulator::Get().ShowInterstitial(std::move(onComplete));
}

}  // namespace game
