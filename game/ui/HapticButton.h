#pragma once
// The haptics switch: its icon shows whether haptics are on, a press turns them on or off
// (ChangeHapticState, bound to the button's click list). Where the device cannot vibrate the
// switch hides itself.
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/util/GameCommon.h"

namespace game {

class HapticButton : public ComponentT<HapticButton> {
public:
    template <class V>
    void Fields(V& v) {
        v("imageIcon", imageIcon);
        v("spriteHapticON", spriteHapticON);
        v("spriteHapticOFF", spriteHapticOFF);
        v("hideWithoutHaptics", hideWithoutHaptics);
    }
    Ref<Image> imageIcon;
    std::shared_ptr<Sprite> spriteHapticON;
    std::shared_ptr<Sprite> spriteHapticOFF;
    bool hideWithoutHaptics = true;

    void ChangeHapticState();

    void Start() override;

private:
    void Refresh();
};

}  // namespace game
