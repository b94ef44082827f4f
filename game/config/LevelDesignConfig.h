#pragma once
// Level design switches.
#include "game/config/RemoteConfigClass.h"

namespace game {

struct LevelDesignConfig : RemoteConfigClass {
    static constexpr const char* kRecordName = "LevelDesignConfig";
    template <class V>
    void Fields(V& v) {
        v("ShorterPatterns", ShorterPatterns);
        v("ShorterLevels", ShorterLevels);
        v("TiltSpiralsLevels", TiltSpiralsLevels);
        v("AdaptiveDifficulty", AdaptiveDifficulty);
        v("BonusLevel", BonusLevel);
        v("NewEndings", NewEndings);
        v("VerticalityLevels", VerticalityLevels);
        v("DestroySpiral", DestroySpiral);
    }
    bool ShorterPatterns = false;     // carried for the publisher; nothing in the game reads it
    bool ShorterLevels = false;       // procedural levels have 3 body sections instead of 5
    bool TiltSpiralsLevels = false;   // the tilt level list replaces the authored one
    bool AdaptiveDifficulty = false;  // the procedural level is built from the player's rank
    bool BonusLevel = false;          // bonus levels are inserted between ordinary ones
    bool NewEndings = false;          // loot-box finishes alternate their endings
    bool VerticalityLevels = false;   // the verticality level list replaces the authored one
    bool DestroySpiral = false;       // the spiral-destroying level list replaces the authored one
};

}  // namespace game
