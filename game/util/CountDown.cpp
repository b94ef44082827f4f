/*
 * Starts a delayer whose events write to the text: the running event shows the seconds left, the
 * skip event changes the colour and the action sets the final words. The handlers hold a Ref to
 * the text and test it before use.
 */
#include "game/util/CountDown.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "game/util/DelayManager.h"

namespace game {

REGISTER_COMPONENT(CountDown);

void CountDown::Awake() {
    m_Timer.Reset(GetComponentInChildren<Text>(true));
}

void CountDown::Start() {
    Ref<Text> timer = m_Timer;
    DelayAction* delayer = DelayManager::CreateDelayer(
        [timer] {
            if (timer) timer->SetText(kTimesUp);
        },
        kSeconds);
    // Skipping also times the delay out, so the final words follow the colour change.
    m_Subscriptions += delayer->OnDelaySkipped.Subscribe([timer] {
        if (timer) timer->SetColor(Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    });
    m_Subscriptions += delayer->OnDelayRunning.Subscribe([timer](float value) {
        if (!timer) return;
        char text[32];
        // Rounds to the nearest whole second: 6.98 s left shows as 7.
        std::snprintf(text, sizeof text, "%.0f", value);
        timer->SetText(std::string(text) + "\ntap to skip");
    });
    // Begin comes last, after the handlers and settings are in place.
    delayer->SkipIf([] { return Input::GetPointerDown(); })
        .Frequency(1.0f)
        .Timescale(TimeScale::Scaled)
        .Begin();
    m_Delayer.Reset(delayer);
}

void CountDown::OnDestroy() {
    // A countdown gone before its end leaves no delayer behind to write into a dead text.
    if (Delay* d = m_Delayer.get(); d && d->state() != DelayState::End) d->Cancel();
}

}  // namespace game
