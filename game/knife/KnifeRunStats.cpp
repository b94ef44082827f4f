/*
 * Keeps one jump and death counter on an object that survives scene loads, and registers two
 * report entries that read it. The entries test the pointer rather than call Get, which would
 * create a counter and report 0 where the key should be absent.
 */
#include "game/knife/KnifeRunStats.h"

#include <optional>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/RunReport.h"

namespace game {

REGISTER_COMPONENT(KnifeRunStats);

KnifeRunStats* KnifeRunStats::instance = nullptr;

namespace {
// Runs where no knife ever counted (the demo scene) leave the keys out.
[[maybe_unused]] const bool g_jumps = RunReport::Add("jumps", 45, [] {
    return KnifeRunStats::instance ? std::optional(std::to_string(KnifeRunStats::instance->jumps))
                                   : std::nullopt;
});
[[maybe_unused]] const bool g_deaths = RunReport::Add("deaths", 50, [] {
    return KnifeRunStats::instance ? std::optional(std::to_string(KnifeRunStats::instance->deaths))
                                   : std::nullopt;
});
}  // namespace

KnifeRunStats& KnifeRunStats::Get() {
    if (!instance) {
        GameObject* holder = GameObject::Create("KnifeRunStats");
        DontDestroyOnLoad(holder);
        instance = holder->AddComponent<KnifeRunStats>();
    }
    return *instance;
}

void KnifeRunStats::OnDestroy() {
    // A duplicate that gets destroyed must not clear the pointer to the registered counter.
    if (instance == this) instance = nullptr;
}

}  // namespace game
