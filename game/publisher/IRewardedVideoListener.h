#pragma once
// What the publisher layer's rewarded-video button (RewardedVideoButton) tells the components on
// its object: a video became loadable (or none can be shown), and how the video it showed ended.
namespace game {

class IRewardedVideoListener {
public:
    virtual ~IRewardedVideoListener() = default;
    virtual void OnRewardedVideoAvailability(bool loaded) = 0;
    virtual void OnRewardedVideoResult(bool completed) = 0;
};

}  // namespace game
