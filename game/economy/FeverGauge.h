#pragma once
// FeverGauge: a thin bar under the score that shows how full the main knife's fever gauge is
// (whichever fever component the knife carries), in chargingColor while it fills and in
// feverColor while the fever runs. It hides itself for good when GameplayConfig.Fever is off.
// Frame phases: Start; Update reads the gauge every frame.
#include "engine/ui/Image.h"
#include "game/util/GameCommon.h"

namespace game {

class DrawKnifePhysics;

class FeverGauge : public ComponentT<FeverGauge> {
public:
    template <class V>
    void Fields(V& v) {
        v("fill", fill);
        v("chargingColor", chargingColor);
        v("feverColor", feverColor);
    }
    Ref<Image> fill;  // a filled image (horizontal)
    Color chargingColor = Color(1.0f, 0.55f, 0.1f, 1.0f);
    Color feverColor = Color(1.0f, 0.92f, 0.2f, 1.0f);

    // The knife's gauge (0 to 1) and whether its fever runs; false without a fever component.
    static bool Read(const DrawKnifePhysics* knife, float& value, bool& running);

    void Start() override;
    void Update() override;
};

}  // namespace game
