#pragma once
// RenderEnvironment: the scene's fog and ambient light as authored values, applied when the scene
// starts (the colours then follow the background, see BackgroundManager). The fog is what hides
// the far end of the streaming tracks: sections appear beyond fogEndDistance and fly in through
// it.
//
// Units: scene units from the camera; colours 0..1. Fog modes are numbers: 0 linear, 1 exponential,
// 2 exponential squared.
#include "engine/render/RenderTypes.h"
#include "game/util/GameCommon.h"

namespace game {

class RenderEnvironment : public ComponentT<RenderEnvironment> {
public:
    template <class V>
    void Fields(V& v) {
        v("fog", fog);
        v("fogMode", fogMode);
        v("fogColor", fogColor);
        v("fogDensity", fogDensity);
        v("fogStartDistance", fogStartDistance);
        v("fogEndDistance", fogEndDistance);
        v("ambientLight", ambientLight);
        v("ambientOcclusion", ambientOcclusion);
        v("nightAmbientLight", nightAmbientLight);
    }
    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color(0.55f, 0.8f, 0.95f, 1.0f);
    float fogDensity = 0.003f;  // exponential modes
    float fogStartDistance = 60.0f;
    float fogEndDistance = 240.0f;
    Color ambientLight = Color(0.8f, 0.8f, 0.8f, 1.0f);
    float ambientOcclusion = 0.0f;  // share of the ambient light downward faces lose (0..1)
    // The ambient light of the night look (the near-miss reward's night), used by --night.
    Color nightAmbientLight = Color(0.25f, 0.2f, 0.45f, 1.0f);

    static RenderEnvironment* instance;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
