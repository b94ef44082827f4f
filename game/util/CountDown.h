#pragma once
// CountDown: a 10 s countdown shown in the text element among its descendants ("7\ntap to skip"),
// skipped by a touch or a click (the text then turns yellow), ending with "TIME'S UP". Counts
// game time.
//
// Frame phases: Awake finds the text; Start creates and begins the delayer.
#include "engine/ui/Text.h"
#include "game/util/GameCommon.h"

namespace game {

class Delay;

class CountDown : public ComponentT<CountDown> {
public:
    static constexpr float kSeconds = 10.0f;
    static constexpr const char* kTimesUp = "TIME'S UP";

    Ref<Text> m_Timer;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Ref<Delay> m_Delayer;
    Subscriptions m_Subscriptions;
};

}  // namespace game
