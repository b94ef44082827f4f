/*
 * Recolours the scene through tweens held in one static map, keyed by the address written to and
 * the property. Starting a tween on a channel kills the one before it, so a night switch can take
 * over from day colours still in progress.
 */
#include "game/fx/Background.h"

#include <map>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tweens.h"

namespace game {

using namespace engine;

REGISTER_DATA_ASSET(Background);
REGISTER_DATA_ASSET(BackgroundsData);

namespace {
// One running tween per written channel: (what is written, which property).
std::map<std::pair<const void*, int>, Tween>& Channels() {
    static std::map<std::pair<const void*, int>, Tween> channels;
    return channels;
}
// Only its address is used: the fog has no object of its own to serve as a key.
const char g_fogChannel = 0;
// Kept apart from the shader property id used by BlendSkyBoxTo, so a sky material can tween its
// tint and its blend at once.
constexpr int kColorProperty = -1;

void Start(const void* what, int property, Tween tween) {
    // The first use of a channel creates an empty Tween here, so Kill also runs on one that never
    // started.
    Tween& slot = Channels()[{what, property}];
    slot.Kill();
    slot = std::move(tween);
}

void TweenMaterialColor(const std::shared_ptr<Material>& material, Color target, float seconds) {
    if (!material) return;
    std::shared_ptr<Material> m = material;
    Start(m.get(), kColorProperty,
          To(
              m.get(), [m] { return m->color(); }, [m](Color c) { m->SetColor(c); }, target, seconds));
}
}  // namespace

void Background::ApplyColors(float /*duration*/) {
    if (Camera* cam = Camera::main()) {
        // Lets the callbacks notice that the camera was destroyed while the tween is still
        // running.
        Ref<Camera> ref(cam);
        Start(cam, kColorProperty,
              To(
                  cam, [ref] { return ref ? ref->backgroundColor : Color(); },
                  [ref](Color c) {
                      if (ref) ref->backgroundColor = c;
                  },
                  backgroundColor, kColorSeconds));
    }
    ApplyFogColor(backgroundColor, kColorSeconds);
    // The shorter list sets the limit: three materials with two colours recolour only the first
    // two.
    for (size_t i = 0; i < materials.size() && i < materialsColors.size(); ++i)
        TweenMaterialColor(materials[i], materialsColors[i], kColorSeconds);
    // Comes last, so a sky material that is also listed in materials ends up with backgroundColor.
    ApplySkyBoxColor(backgroundColor, kColorSeconds);
}

void Background::ApplySkyBoxColor(Color _Color, float _Duration) {
    TweenMaterialColor(skyboxMat, _Color, _Duration);
}

void Background::ApplyFogColor(Color _Color, float duration) {
    Start(&g_fogChannel, kColorProperty,
          To([] { return RenderSettings::fogColor(); }, [](Color c) { RenderSettings::SetFogColor(c); },
             _Color, duration));
}

void Background::BlendSkyBoxTo(float _BlendValue, float _Duration) {
    if (!skyboxMat) return;
    std::shared_ptr<Material> m = skyboxMat;
    static const int blend = Shader::PropertyToID("_Blend");
    Start(m.get(), blend,
          To(
              m.get(), [m] { return m->GetFloat(blend); }, [m](float b) { m->SetFloat(blend, b); },
              _BlendValue, _Duration));
}

}  // namespace game
