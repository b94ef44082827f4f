#pragma once
// CameraProfilesManager: the six camera profiles the level flow, the knife's death and the endings
// switch between. A single scene component (instance, set when created); it holds the authored
// assets only, and loading one always gives every handler of the rig a private copy.
#include <memory>

#include "game/camera/CameraProfile.h"
#include "game/util/GameCommon.h"

namespace game {

class CameraProfilesManager : public ComponentT<CameraProfilesManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("mainProfile", mainProfile);
        v("deathProfile", deathProfile);
        v("resetingProfile", resetingProfile);
        v("finishAimingProfile", finishAimingProfile);
        v("finishSpiralProfile", finishSpiralProfile);
        v("finishLootBoxProfile", finishLootBoxProfile);
    }
    // Playing: after a reset or revive, and when the knife rides out of a loot-box finish.
    std::shared_ptr<CameraProfile> mainProfile;
    // The knife was killed (after the shake and clearing the targets).
    std::shared_ptr<CameraProfile> deathProfile;
    // While a reset's section flies in, aimed at where the new knife will stand.
    std::shared_ptr<CameraProfile> resetingProfile;
    // The knife enters the finish aiming line.
    std::shared_ptr<CameraProfile> finishAimingProfile;
    // The finish spiral is thrown; the camera tracks it.
    std::shared_ptr<CameraProfile> finishSpiralProfile;
    // A loot box of an ending opens; the camera tracks the box's centre point.
    std::shared_ptr<CameraProfile> finishLootBoxProfile;

    static CameraProfilesManager* instance;

    // The rig loads a copy of profile; nothing without a rig.
    static void LoadProfile(const std::shared_ptr<CameraProfile>& profile);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
