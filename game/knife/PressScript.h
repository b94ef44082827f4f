#pragma once
// PressScript: presses of the screen scripted on the command line (--press START:DURATION), fed
// through the same input path as a finger. The times count from the moment a tap would start the
// run (the title screen's knife is ready to jump and no dialog waits for an answer), so a script
// means the same whatever the loading took: "--press 1:0.1" taps one second after that moment,
// "--press 3:1.5" holds from three seconds for one and a half. On a first launch the scripted
// player first answers the consent dialog by tapping its accept button, as a player would.
//
// The presses are placed at the screen's centre. Install sets up a persistent object that waits
// for the knife and then schedules every press on the input script; it replaces the device's
// pointer for the rest of the run.
// Units: seconds of real (unscaled) time.
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "game/util/GameCommon.h"

namespace game {

struct Press {
    double start = 0.0;
    double duration = 0.0;
};

class PressScript : public ComponentT<PressScript> {
public:
    std::vector<Press> presses;

    // "START:DURATION" with START >= 0 and DURATION > 0 (seconds); false with a message otherwise.
    static bool Parse(const std::string& text, Press& out, std::string& error);
    // Nothing for an empty list.
    static void Install(const std::vector<Press>& presses);

    bool scheduled() const { return m_Scheduled; }
    // When the presses were placed (unscaled seconds), once scheduled.
    double readyAt() const { return m_ReadyAt; }

    void Update() override;

private:
    void TapConsent();

    std::shared_ptr<ScriptedInput> m_Script;
    bool m_Scheduled = false;
    double m_ConsentTappedAt = -1.0;
    double m_ReadyAt = 0.0;
};

}  // namespace game
