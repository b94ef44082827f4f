#pragma once
// MaterialOffsetSpeed: scrolls the main texture of its renderer's shared material (water,
// waterfalls). speed is in texture repeats per second: the offset grows by speed x the texture's
// tiling each second, so retiling a material keeps its visible speed. Being the shared material,
// every renderer using it scrolls together.
#include <memory>

#include "engine/render/Material.h"
#include "game/util/GameCommon.h"

namespace game {

class MaterialOffsetSpeed : public ComponentT<MaterialOffsetSpeed> {
public:
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
    }
    Vector2 speed;

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<Material> m_Material;  // the renderer's shared material, taken at Start
};

}  // namespace game
