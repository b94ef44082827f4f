/*
 * Reads the score switch on every call, so the variant can change between calls.
 */
#include "game/flow/MT_GameOver.h"

#include "game/config/RemoteConfigLoader.h"

namespace game {

MenuType MT_GameOver::Type() const {
    return RemoteConfigLoader::ScoreConfig.IsScoreActive ? MenuType::GAME_OVER_AB1 : MenuType::GAME_OVER;
}

}  // namespace game
