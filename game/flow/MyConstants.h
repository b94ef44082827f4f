#pragma once
// The game's global constants: the names of the persisted keys and the initial gravity.
#include "engine/physics/Physics.h"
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
    // The physics engine's gravity as the game found it: captured the first time it is read.
    // Sections with a gravity modifier scale it and restore it.
    struct Physic {
        static Vector3 initGravity() {
            static const Vector3 captured = Physics::gravity();
            return captured;
        }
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
