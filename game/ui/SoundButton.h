#pragma once
// The sound switch of the settings panel: its icon shows whether sound is on, a press turns it
// on or off (ChangeSoundState, bound to the button's click list).
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/util/GameCommon.h"

namespace game {

class SoundButton : public ComponentT<SoundButton> {
public:
    template <class V>
    void Fields(V& v) {
        v("imageIcon", imageIcon);
        v("spriteSoundON", spriteSoundON);
        v("spriteSoundOFF", spriteSoundOFF);
    }
    Ref<Image> imageIcon;
    std::shared_ptr<Sprite> spriteSoundON;
    std::shared_ptr<Sprite> spriteSoundOFF;

    void ChangeSoundState();

    void Start() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace game
