#pragma once
// The start-up scene's loading bar: filled to each progress the game scene's load reports.
#include "engine/ui/Image.h"
#include "game/util/GameCommon.h"

namespace game {

class LoadingScreen : public ComponentT<LoadingScreen> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_LoadingBar", m_LoadingBar);
    }
    Ref<Image> m_LoadingBar;  // a filled image

    void Awake() override;
    void OnDestroy() override;

private:
    Subscription m_Progress;
};

}  // namespace game
