#pragma once
// AlignWithCamera: keeps a decorative object (a billboard cloud, a floating text) turned like the
// main camera. Every frame after the camera rig has framed (LateUpdate, after the handlers), the
// object's world Euler angles become, on each aligned axis, the main camera's plus offset; the
// other axes keep the object's own. Nothing happens while the scene has no main camera.
#include "game/camera/CameraHandler.h"
#include "game/util/GameCommon.h"

namespace game {

class AlignWithCamera : public ComponentT<AlignWithCamera> {
public:
    // After the camera handlers, so the camera's pose of this frame is the one copied.
    static constexpr int kExecutionOrder = CameraHandler::kExecutionOrder + 10;

    template <class V>
    void Fields(V& v) {
        v("offset", offset);
        v("alignOnX", alignOnX);
        v("alignOnY", alignOnY);
        v("alignOnZ", alignOnZ);
    }
    Vector3 offset{0.0f, 0.0f, 0.0f};  // degrees, added on the aligned axes
    bool alignOnX = true;
    bool alignOnY = true;
    bool alignOnZ = true;

    void LateUpdate() override;
};

}  // namespace game
