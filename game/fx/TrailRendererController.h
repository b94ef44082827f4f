#pragma once
// TrailRendererController: a knife effect made of trails (its own and its children's, found at
// creation): the rainbow behind the knife's ring. Width sets the trails' start width, their end
// being three quarters of it.
#include <vector>

#include "engine/render/TrailRenderer.h"
#include "game/fx/FxController.h"

namespace game {

class TrailRendererController : public ComponentT<TrailRendererController, FxController> {
public:
    std::vector<Ref<TrailRenderer>> m_TrailRenderers;

    void SetWidth(float _Width) override;
    void Activate() override;
    void DeActivate() override;

    void Awake() override;
};

}  // namespace game
