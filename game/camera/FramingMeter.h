#pragma once
// FramingMeter: how well the camera kept the knife in view, for the run's report line. Every
// frame after the rig has framed, while a main knife rides free of any section (a knife still
// flying in with its start section is not framed yet), it projects the knife's centre of mass
// with the main camera and counts whether it lies inside the middle 60 percent of the picture
// each way. The report line gives that share of frames as `framed` and the camera profile last
// loaded as `camera`.
// `main` is the most recent meter.
#include "game/camera/CameraHandler.h"
#include "game/util/GameCommon.h"

namespace game {

class FramingMeter : public ComponentT<FramingMeter> {
public:
    // After the handlers have placed the camera for this frame.
    static constexpr int kExecutionOrder = CameraHandler::kExecutionOrder + 5;
    // Viewport margin on each side: the middle 60 percent.
    static constexpr float kMargin = 0.2f;

    static FramingMeter* main;

    int framesMeasured() const { return m_Measured; }
    int framesFramed() const { return m_Framed; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    int m_Measured = 0;
    int m_Framed = 0;
};

}  // namespace game
