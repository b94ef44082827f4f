#pragma once
// `--screen NAME`: a development run that opens one of the game's screens once the title screen
// is up and the start section has arrived, for looking at it (and taking its screenshot) without
// playing up to it. With a scratch --save-dir: the shop-offer preview counts enough won games for
// the mini shop to be offered, and the bonus preview moves the saved level on to a bonus level.
//
//   title         the title screen (nothing changes)
//   settings      the title screen with the settings panel open
//   game          playing (as after a tap)
//   game-over     the game-over screen
//   game-won      the game-won screen
//   shop-offer    the game-won screen with the mini shop
//   bonus         the bonus level's game-won screen with the multiplier wheel
//   shop          the shop's own screen
//   rewarded      a rewarded video showing (over the title)
//   interstitial  an interstitial showing (over the title)
#include <string>
#include <vector>

namespace game {

struct UiOptions {
    std::string screen;  // empty: no preview
};

const std::vector<std::string>& PreviewScreens();
// Call before the first frame; the preview acts once, then goes away.
void BeginUiRun(const UiOptions& options);

}  // namespace game
