#pragma once
// Tools: operations for authored bindings in level content (check points, section enter and exit
// lists, buttons). Place a Tools component in the section and name it as the binding's target:
//
//   "EnterEventsOnlyOnes": [{"target": "Tools", "component": "Tools", "method": "StopFever"}]
//
// Every operation does nothing when its target (camera, controls, knife, fever) does not exist.
// The knife's drag is remembered process-wide the first time it is changed, so a later reset
// restores the authored drag even across knives.
#include <memory>

#include "game/camera/CameraProfile.h"
#include "game/util/GameCommon.h"

namespace game {

class Tools : public ComponentT<Tools> {
public:
    static float dragMemory;
    static bool dragMemorySet;

    // The camera loads the profile as a copy.
    void LoadCameraProfile(const std::shared_ptr<CameraProfile>& newProfile);
    void ResetCamerProfile();
    void SetCameraDepth(float depth);
    // Opens the knife and locks the controls for `duration` seconds.
    void LockControls(float duration);
    void UnLockControls();
    // Ends the fever of the main knife.
    void StopFever();
    // Reports the game started (the level number) and asks for the banner.
    void TamsorOnGameStarted();
    // The knife grows back to its open size.
    void ResetDrawKnifeSize();
    // Kept for content written against it; does nothing.
    void RequestDigging(bool value);
    void ChangeDrawKnifeDrag(float drag);
    void ResetDrawKnifeDrag();
};

}  // namespace game
