/*
 * Registers two run report entries during static initialisation; their lambdas read the counters
 * when called, so the values are those of that moment.
 */
#include "game/carving/CarvingStats.h"

#include <optional>
#include <string>

#include "game/flow/RunReport.h"

namespace game {

namespace {
[[maybe_unused]] const bool g_carvedReported = RunReport::Add(
    "carved", 80, [] { return std::optional(RunReport::Fixed(CarvingStats::carvedLength, 2)); });
[[maybe_unused]] const bool g_spiralsReported =
    RunReport::Add("spirals", 90, [] { return std::optional(std::to_string(CarvingStats::brokenSpirals)); });
}  // namespace

}  // namespace game
