#pragma once
// The content check run by `knife-game --check-assets` and CI: loads every .json file under the
// asset root the way the game would (file kinds: see Assets.h), writes every error to `out`, one
// per line, in the form "assets/<file>: <JSON path>: <message>", and returns how many there were.
// Files of a kind that is only registered (no loader, no check function) are skipped.
#include <ostream>

namespace engine {

int CheckAllAssets(std::ostream& out);

}  // namespace engine
