/*
 * Registers three run report entries through the initialisers of namespace constants, so no
 * explicit call is needed. Each lambda reads its counter when called, not at registration.
 */
#include "game/hazards/HazardStats.h"

#include <optional>
#include <string>

#include "game/flow/RunReport.h"

namespace game {

namespace {
[[maybe_unused]] const bool g_walls =
    RunReport::Add("walls", 64, [] { return std::optional(std::to_string(HazardStats::wallsBroken)); });
[[maybe_unused]] const bool g_coins =
    RunReport::Add("coins", 62, [] { return std::optional(std::to_string(HazardStats::coinsCollected)); });
[[maybe_unused]] const bool g_nearMisses =
    RunReport::Add("nearmiss", 66, [] { return std::optional(std::to_string(HazardStats::nearMisses)); });
}  // namespace

}  // namespace game
