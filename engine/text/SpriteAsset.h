#pragma once
// SpriteAsset: the sprites a text can show inline with <sprite=N>, indexed from 0 (the coin
// icon of the money counter is sprite 0). SetDefault gives texts without their own asset one to
// use.
#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

class SpriteAsset {
public:
    std::vector<std::shared_ptr<Sprite>> sprites;

    const Sprite* Get(int index) const {
        return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[index].get() : nullptr;
    }

    static std::shared_ptr<SpriteAsset> Default() { return DefaultSlot(); }
    static void SetDefault(std::shared_ptr<SpriteAsset> asset) { DefaultSlot() = std::move(asset); }

private:
    static std::shared_ptr<SpriteAsset>& DefaultSlot() {
        static std::shared_ptr<SpriteAsset> slot;
        return slot;
    }
};

}  // namespace engine
