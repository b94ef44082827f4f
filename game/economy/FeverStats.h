#pragma once
// Fevers started since the process began, whichever fever component the knife carries (the
// summary line's fevers=).
namespace game {

struct FeverStats {
    static int feversStarted;
};

}  // namespace game
