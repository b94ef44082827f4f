#pragma once
// A directional light: parallel rays travelling along its object's forward (+z) axis. The lit
// shaders use one: the first enabled light (creation order), or none (ambient only).
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class LightType { Directional };

class Light : public ComponentT<Light> {
public:
    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("intensity", intensity);
    }

    LightType type = LightType::Directional;
    Color color = Color(1.0f, 0.96f, 0.84f, 1.0f);
    float intensity = 1.0f;

    // The direction light travels, world space.
    Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
