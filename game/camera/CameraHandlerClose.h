#pragma once
// CameraHandlerClose: the rig's close-range camera. It frames exactly like the main handlers but
// renders only the slice from 0.3 to the working profile's near distance (the main cameras start
// there), into a render texture of the screen's size that a full-screen raw image shows over the
// 3D view. Whatever comes nearer to the lens than the main camera's near plane (a spiral swinging
// toward the view, a shaving flying past) is drawn by it instead of being cut away.
//
// Owns: the render texture it makes (a new one at every screen size; the previous one is dropped
// with its last user). Refers to: the raw image (authored). The texture is sized at creation and
// again after every change of the screen's resolution or orientation.
#include <memory>

#include "engine/core/Event.h"
#include "engine/ui/RawImage.h"
#include "game/camera/CameraHandler.h"

namespace engine {
class RenderTexture;
}  // namespace engine

namespace game {

class CameraHandlerClose : public ComponentT<CameraHandlerClose, CameraHandler> {
public:
    // Near clip distance of the close camera, scene units.
    static constexpr float kCloseNear = 0.3f;

    template <class V>
    void Fields(V& v) {
        CameraHandler::Fields(v);
        v("rawImage", rawImage);
    }
    Ref<engine::RawImage> rawImage;

    const std::shared_ptr<engine::RenderTexture>& texture() const { return m_Texture; }

    void Awake() override;
    // Follows the screen size from here on.
    void Start() override;
    void OnDestroy() override;

protected:
    void ApplyClipPlanes() override;

private:
    // A new render texture of the screen's size, with the settings of the camera's current one,
    // as the camera's target and the raw image's texture.
    void SizeTexture();

    std::shared_ptr<engine::RenderTexture> m_Texture;
    Subscription m_ScreenChange;
};

}  // namespace game
