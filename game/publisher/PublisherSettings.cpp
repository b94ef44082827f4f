/*
 * Takes the asset root from the engine; the other fields keep their in-class defaults.
 */
#include "game/publisher/PublisherSettings.h"

#include "engine/assets/Assets.h"

namespace game {

PublisherSettings PublisherSettings::Defaults() {
    PublisherSettings s;
    s.assetsDirectory = engine::Assets::Root();
    return s;
}

}  // namespace game
