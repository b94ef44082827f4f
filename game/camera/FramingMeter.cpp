/*
 * Scores the view frame by frame: LateUpdate projects the knife's centre of mass into the main
 * camera's viewport and raises two counters. Two report entries, registered during static
 * initialisation, read the rig and the meter only when their lambdas are called.
 */
#include "game/camera/FramingMeter.h"

#include <optional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/RunReport.h"

namespace game {

REGISTER_COMPONENT(FramingMeter);

FramingMeter* FramingMeter::main = nullptr;

namespace {
[[maybe_unused]] const bool g_camera = RunReport::Add("camera", 95, []() -> std::optional<std::string> {
    if (!CameraController::main || !CameraController::main->currentProfileRef()) return std::nullopt;
    return CameraController::main->currentProfileRef()->name();
});
[[maybe_unused]] const bool g_framed = RunReport::Add("framed", 96, []() -> std::optional<std::string> {
    // The zero check also protects the division; 45 framed of 60 measured gives 0.75.
    if (!FramingMeter::main || FramingMeter::main->framesMeasured() == 0) return std::nullopt;
    return RunReport::Fixed(
        static_cast<double>(FramingMeter::main->framesFramed()) / FramingMeter::main->framesMeasured(), 3);
});
}  // namespace

void FramingMeter::Awake() {
    main = this;
}

void FramingMeter::OnDestroy() {
    if (main == this) main = nullptr;
}

void FramingMeter::LateUpdate() {
    LevelKnife* knife = LevelKnife::Main();
    Camera* camera = Camera::main();
    // Frames that leave here or on the next line count in neither total.
    if (!knife || !camera || !knife->centerOfMass() || !knife->knifeTransform()) return;
    if (knife->knifeTransform()->parent()) return;  // still carried by its section
    const Vector3 p = camera->WorldToViewportPoint(knife->centerOfMass()->position());
    ++m_Measured;
    // A point behind the camera can still project inside the picture, hence the z test.
    if (p.z > 0.0f && p.x >= kMargin && p.x <= 1.0f - kMargin && p.y >= kMargin && p.y <= 1.0f - kMargin)
        ++m_Framed;
}

}  // namespace game
