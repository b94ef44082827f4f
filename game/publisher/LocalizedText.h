#pragma once
// An interface text shown in the player's language: on its first frame the Text on the same
// object takes the translation of `key`.
#include <string>

#include "game/util/GameCommon.h"

namespace game {

class LocalizedText : public ComponentT<LocalizedText> {
public:
    template <class V>
    void Fields(V& v) {
        v("key", key);
    }
    std::string key;

    void Start() override;
};

}  // namespace game
