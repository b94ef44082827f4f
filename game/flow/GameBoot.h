#pragma once
// Start of the game: what the boot acts on (filled from the command line by the app), and the
// set-up it drives (saves, publisher layer, starting level, consent) before the start-up scene
// runs.
#include <string>

namespace game {

struct BootOptions {
    enum class Consent { Ask, Yes, No };

    int level = -1;                  // start at this level number (kept as progress); -1: the saved one
    std::string saveDirectory;       // saves, analytics and the publisher's state; empty: the data directory
    std::string cohort;              // remote values of this cohort; empty: the layer's default
    double publisherDelay = -1.0;    // the publisher layer is ready after this many real seconds; -1: at once
    Consent consent = Consent::Ask;  // Yes / No answer the first-launch consent dialog
};

// Why `name` cannot be used as the cohort (an error message), or empty when it can: it is one of
// the cohorts of the shipped cohort store. When the store itself cannot be read every name is
// accepted, and the layer falls back to the defaults with a log line when it starts.
std::string CheckCohortName(const std::string& name);

// Points the saves at the save directory (the player's data directory without one), sets up the
// publisher layer of the current runtime there, applies the starting level and the consent answer,
// and installs the flush of the saves when the game goes to the background or quits.
void BootGame(const BootOptions& options);

// The start-up scene of the game, which goes on to the game scene.
constexpr const char* kStartupScene = "Scenes/Startup";
// Loads the start-up scene; false (logged) when it cannot be loaded.
bool StartGame();

}  // namespace game
