#pragma once
// FxManager: the knife's effects (fire, smoke, rainbow), each an FxShapeController below the
// knife that wraps the knife's outline. It follows the knife's outline through OnShapeUpdate and
// reshapes the effects that are on; switching an effect on shapes it to the outline first.
//
// Frame phases: Awake finds the knife among the parents and listens to it; Start switches every
// effect off; the knife's redraws (its Update) reshape the active effects.
#include <map>
#include <vector>

#include "game/fx/FxShapeController.h"
#include "game/fx/FxTypes.h"
#include "game/util/GameCommon.h"

namespace game {

class FxManager : public ComponentT<FxManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_FxFireTemplate", m_FxFireTemplate);
        v("m_FxSmokeTemplate", m_FxSmokeTemplate);
        v("m_FxRainbow", m_FxRainbow);
    }
    Ref<FxShapeController> m_FxFireTemplate;
    Ref<FxShapeController> m_FxSmokeTemplate;
    Ref<FxShapeController> m_FxRainbow;

    std::map<FxTypes, Ref<FxShapeController>> m_Controllers;
    FxShape m_CurrentShape;

    void ActivateFx(FxTypes type);
    void DeactivateFx(FxTypes type);
    void DeActivateAll();
    void SetFxShape(FxShapeController* controller) { SetFxShape(controller, m_CurrentShape); }
    void SetFxShape(FxShapeController* controller, const FxShape& shape);
    // The knife's fire radius; kept in the current shape (placing does not use it).
    void SetFireParticlesRadius(float radius) { m_CurrentShape.Scale = radius; }

    // The knife's outline changed.
    void OnShapeUpdate(const std::vector<Vector2>& outline);

    void Awake() override;
    void Start() override;

private:
    // The controller of a type, or nullptr (None has none).
    FxShapeController* GetController(FxTypes type) const;

    Subscription m_ShapeUpdate;
};

}  // namespace game
