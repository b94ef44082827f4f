#pragma once
// The game's global constants: the names of the persisted keys and the initial gravity.
#include "game/util/GameCommon.h"

namespace game {

struct MyConstants {
    // Each key's text is its own name.
    struct SavedKeyNames {
        static constexpr const char* levelNumber = "levelNumber";
        static constexpr const char* money = "money";
        static constexpr const char* hapticDisable = "hapticDisable";
        static constexpr const char* soundDisable = "soundDisable";
        static constexpr const char* hapticInit = "hapticInit";
        static constexpr const char* backgroundNumber = "backgroundNumber";
    };
    struct Physic {
        // The physics engine's gravity as it was when first asked for; sections with a gravity
        // modifier scale this, so changing the engine's gravity never compounds.
        static Vector3 initGravity();
    };
    // Switches of upcoming experiments; the live ones are fields of the remote records and
    // nothing reads these.
    struct FutureABtests {
        static constexpr bool ShorterPatterns = false;
        static constexpr bool IncreaseDrawknifeSpeed = false;
        static constexpr bool ImproveDrawknifeVisibility = false;
    };
};

}  // namespace game
