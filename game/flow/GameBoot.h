#pragma once
// Start of the game from the command line: the game flow's options, and the set-up they drive
// (publisher layer, save directory, starting level) before the start-up scene runs.
//
//   --level N             start at level number N (0 is the tutorial); kept as progress
//   --save-dir DIR        keep saves, analytics and the publisher's state in DIR
//   --cohort NAME         remote values of this cohort (full, defaults, ...)
//   --publisher-delay S   the publisher layer reports ready after S real seconds
#include <functional>
#include <string>
#include <vector>

namespace game {

struct BootOptions {
    int level = -1;  // -1: keep the saved progress
    std::string saveDirectory;
    std::string cohort;
    double publisherDelay = -1.0;  // -1: ready at once
};

// Takes `arg` (and its value through `value`, which reports a missing one) when it is one of the
// options above; false for any other argument. Bad values go to `errors`.
bool ParseBootOption(const std::string& arg, const std::function<std::string(const char* what)>& value,
                     BootOptions& out, std::vector<std::string>& errors);
std::string BootUsage();

// The directory saves go to without --save-dir: $XDG_DATA_HOME/knife-game, else
// ~/.local/share/knife-game, else ./saves.
std::string DefaultSaveDirectory();

// Sets up the publisher layer of the current runtime and the starting level.
void BootGame(const BootOptions& options);

}  // namespace game
