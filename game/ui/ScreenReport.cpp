// The screen the run ends on, on the report line (screen=GAME_OVER_AB1), so a scripted run can
// tell where the player got to.
#include <optional>

#include "game/flow/MenuManager.h"
#include "game/flow/RunReport.h"

namespace game {
namespace {
[[maybe_unused]] const bool g_reported = RunReport::Add("screen", 62, []() -> std::optional<std::string> {
    if (!MenuManager::instance) return std::nullopt;
    return std::string(MenuTypeName(MenuManager::instance->currentMenu()));
});
}  // namespace
}  // namespace game
