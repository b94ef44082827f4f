#pragma once
// ContentSizeFitter: sizes its own rectangle to what the object's layout elements want (a text's
// preferred size, a layout group's children plus padding), per axis. Sizes change through
// sizeDelta, so they grow around the pivot.
#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

class ContentSizeFitter : public ComponentT<ContentSizeFitter>, public ILayoutController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    template <class V>
    void Fields(V& v) {
        v("horizontalFit", horizontalFit);
        v("verticalFit", verticalFit);
    }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool selfController() const override { return true; }

private:
    void Fit(int axis);
};

KNIFE_ENUM_NAMES(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize);

}  // namespace engine
