#pragma once
// The counters the publisher layer's analytics keep across runs, as the shop's analytics events
// read them: the level of the last game reported, the games reported finished and the rewarded
// videos watched to the end.
#include "game/publisher/OfflinePublisher.h"

namespace game {

struct AnalyticsStorage {
    static int CurrentLevel() { return OfflinePublisher::Get().state().currentLevel; }
    static int GameCount() { return OfflinePublisher::Get().state().gameCount; }
    static int RewardedVideosWatched() { return OfflinePublisher::Get().state().rewardedWatched; }
};

}  // namespace game
