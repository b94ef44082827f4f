#include "game/publisher/PublisherSettings.h"

namespace game {

PublisherSettings PublisherSettings::Defaults() {
    PublisherSettings s;
    s.assetsDirectory = std::string(KNIFE_SOURCE_DIR) + "/assets";
    return s;
}

}  // namespace game
