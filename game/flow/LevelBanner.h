#pragma once
// The level's name above the start section: "Tutorial" on level 0, else "Level" and the level
// number, in the player's language. Set once, on its first frame, from the saved level number,
// so a start section that follows a finish names the level it starts.
#include "engine/text/TextMesh3D.h"
#include "game/util/GameCommon.h"

namespace game {

class LevelBanner : public ComponentT<LevelBanner> {
public:
    template <class V>
    void Fields(V& v) {
        v("text", text);
    }
    Ref<TextMesh3D> text;  // the 3D text to fill; this object's own when not set

    // The banner for a level number: "Tutorial" at 0 or less, else "Level N" (translated).
    static std::string BannerText(int levelNumber);

    void Start() override;
};

}  // namespace game
