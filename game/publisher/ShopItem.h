#pragma once
// An item of the running shop: a catalogue entry within one category. An entry listed in two
// categories is two items that share their ownership (bought once, owned in both) but are
// selected per category. Maxed out means owned: a skin is bought once.
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"
#include "game/publisher/ItemConfiguration.h"

namespace Tamsor::Shop {

class ShopItem {
public:
    ShopItem(const ItemConfiguration* config, int categoryIndex)
        : config_(config), category_(categoryIndex) {}

    const ItemConfiguration& configuration() const { return *config_; }
    int categoryIndex() const { return category_; }

    std::shared_ptr<engine::Sprite> Icon() const { return config_->icon; }
    // The item's name in the player's language.
    std::string Name() const;
    bool IsUnlocked() const;
    bool IsMaxedOut() const { return IsUnlocked(); }
    // In use in its category (the selected skin).
    bool IsUsed = false;

private:
    const ItemConfiguration* config_;
    int category_;
};

}  // namespace Tamsor::Shop
