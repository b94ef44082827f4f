#pragma once
// Background: one theme of the scenery: the sections the scenery track cycles through, and the
// scene's colours by day (camera clear colour, fog and sky tint all take backgroundColor; each
// shared scenery material takes its colour of materialsColors) and by night (the sky's night
// look, fog skyboxColor).
//
//   {"kind": "data", "type": "Background", "sections": ["backgrounds/sec_bg_hills", ...],
//    "backgroundColor": [0.55, 0.8, 0.95], "skyboxMat": "backgrounds/mat_sky_meadow",
//    "skyboxColor": [0.1, 0.1, 0.3], "materials": ["backgrounds/mat_ground", ...],
//    "materialsColors": [[0.45, 0.75, 0.35], ...]}
//
// The sky material is a "Sky" material whose "_Blend" is 1 by day and 0 by night. Every change
// is a colour (or float) tween on game time; a new tween of a channel (the fog colour, one
// material's colour, ...) replaces the one running on it, so quick switches go on from wherever
// the last one left off.
#include <memory>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Template.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace game {

class Background : public engine::DataAssetT<Background> {
public:
    template <class V>
    void Fields(V& v) {
        v("startSection", startSection);
        v("sections", sections);
        v("backgroundColor", backgroundColor);
        v("skyboxMat", skyboxMat);
        v("skyboxColor", skyboxColor);
        v("materials", materials);
        v("materialsColors", materialsColors);
    }
    std::shared_ptr<engine::Template> startSection;  // not used
    std::vector<std::shared_ptr<engine::Template>> sections;
    engine::Color backgroundColor = engine::Color(0, 0, 0, 1);
    std::shared_ptr<engine::Material> skyboxMat;
    engine::Color skyboxColor;
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<engine::Color> materialsColors;

    // The day colours, each over 1 s whatever the argument says: the main camera's clear colour,
    // the fog, every listed material and the sky tint.
    void ApplyColors(float duration = 1.0f);
    void ApplySkyBoxColor(engine::Color _Color, float _Duration = 1.0f);
    void ApplyFogColor(engine::Color _Color, float duration = 1.0f);
    // Tweens the sky's "_Blend" from its current value.
    void BlendSkyBoxTo(float _BlendValue, float _Duration = 1.0f);

    static constexpr float kColorSeconds = 1.0f;
};

class BackgroundsData : public engine::DataAssetT<BackgroundsData> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_Backgrounds", m_Backgrounds);
    }
    std::vector<std::shared_ptr<Background>> m_Backgrounds;
};

}  // namespace game
