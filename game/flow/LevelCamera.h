#pragma once
// The camera rig as the level reset uses it: aim at where the new knife will stand while its
// section flies in, then follow the knife.
#include "game/util/GameCommon.h"

namespace game {

class LevelCamera {
public:
    virtual ~LevelCamera() = default;
    virtual void Track(const Vector3& position) = 0;
    virtual void Track(Transform* target) = 0;
    // The profile used while a section flies in, loaded as a private copy.
    virtual void LoadResetingProfile() = 0;
    // The playing profile, through the profiles manager.
    virtual void LoadMainProfile() = 0;

    // The camera rig, or nullptr.
    static LevelCamera* Main();
    static void SetMain(LevelCamera* camera);
};

}  // namespace game
