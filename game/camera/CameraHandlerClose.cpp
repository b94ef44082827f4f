/*
 * Gives the close camera a render target of the screen's size and hands the same texture to the
 * raw image, once in Awake and again on each resolution event until OnDestroy.
 */
#include "game/camera/CameraHandlerClose.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"

namespace game {

REGISTER_COMPONENT(CameraHandlerClose);

void CameraHandlerClose::Awake() {
    CameraHandler::Awake();
    SizeTexture();
}

void CameraHandlerClose::Start() {
    m_ScreenChange = Screen::resolutionChanged().Subscribe([this] { SizeTexture(); });
}

void CameraHandlerClose::OnDestroy() {
    m_ScreenChange.Unsubscribe();
}

void CameraHandlerClose::ApplyClipPlanes() {
    if (!controlledCamera || !profile) return;
    // With the default profile near of 6, this camera covers 0.3 to 6.
    controlledCamera->farClipPlane = profile->near;
    controlledCamera->nearClipPlane = kCloseNear;
}

void CameraHandlerClose::SizeTexture() {
    if (!controlledCamera) return;
    const int width = std::max(1, Screen::width()), height = std::max(1, Screen::height());
    // After the first call this is m_Texture itself, so CreateLike must read it before the
    // assignment below replaces it.
    const std::shared_ptr<RenderTexture>& current = controlledCamera->targetTexture();
    m_Texture =
        current ? RenderTexture::CreateLike(*current, width, height) : RenderTexture::Create(width, height);
    controlledCamera->SetTargetTexture(m_Texture);
    if (rawImage) rawImage->texture = m_Texture;
}

}  // namespace game
