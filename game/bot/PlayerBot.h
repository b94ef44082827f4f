#pragma once
// PlayerBot: the built-in player (--bot). It plays the whole game through the same input path
// as a finger, pushing pointer presses and releases on an input script (one frame of delay, like
// a player's reaction): it answers the first-launch consent dialog, skips an interstitial advert
// (or closes a rewarded one) once the advert lets it, taps to start a run once the
// knife waits on the start section, carves and lets go by BotPolicy while playing, taps the
// stuck knife, taps on to the next level on a game-won screen (or skips the bonus wheel), and
// taps to restart after a death. Presses land at the screen's centre, or on the button a screen
// needs; on a game-won or game-over screen beside a panel that lies over the middle.
//
// Install sets up a persistent object that replaces the device pointer for the rest of the run.
// Its count of holds and restarts joins the report line (bot_holds=, bot_restarts=).
// Frame phase: Update; reads the run after the previous frame, acts in the next.
#include <memory>

#include "engine/input/ScriptedInput.h"
#include "game/bot/BotSight.h"
#include "game/flow/MenuType.h"
#include "game/util/GameCommon.h"

namespace engine {
class Button;
}

namespace game {

class PlayerBot : public ComponentT<PlayerBot> {
public:
    // Seconds a screen is shown before the bot taps on (a player reads it first).
    static constexpr double kReadScreen = 1.0;
    // Seconds between taps that get no answer (a dialog still open, a screen not yet listening).
    static constexpr double kRetry = 1.0;

    static PlayerBot* instance;

    int holds = 0;     // presses held to carve
    int taps = 0;      // short presses
    int restarts = 0;  // runs restarted after a death

    static PlayerBot* Install();

    bool holding() const { return m_Down; }
    const BotView& view() const { return m_View; }

    void Update() override;
    void OnDestroy() override;

private:
    void Play();
    void TapOnce(Vector2 at);
    void TapButton(Button* button);
    void Press(Vector2 at);
    void Release();
    static Vector2 Centre();
    static Vector2 OpenSpot();

    std::shared_ptr<ScriptedInput> m_Script;
    BotSight m_Sight;
    BotView m_View;
    bool m_Down = false;
    bool m_TapUpPending = false;
    Vector2 m_TapAt;
    MenuType m_Screen = MenuType::UNDEFINED;
    double m_ScreenSince = 0.0;
    double m_LastTap = -1e9;
};

}  // namespace game
