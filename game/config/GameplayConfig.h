#pragma once
// Gameplay feature switches.
#include "game/config/RemoteConfigClass.h"

namespace game {

struct GameplayConfig : RemoteConfigClass {
    static constexpr const char* kRecordName = "GameplayConfig";
    template <class V>
    void Fields(V& v) {
        v("IncreaseDrawknifeSpeed", IncreaseDrawknifeSpeed);
        v("NearMiss", NearMiss);
        v("IncreaseSpeedWhenCarving", IncreaseSpeedWhenCarving);
        v("TiltSpirals", TiltSpirals);
        v("Fever", Fever);
        v("InvulnerabilityRevive", InvulnerabilityRevive);
    }
    bool IncreaseDrawknifeSpeed = false;    // rail target speeds of 12 become 15
    bool NearMiss = false;                  // near-miss objects stay active
    bool IncreaseSpeedWhenCarving = false;  // digging speeds the knife up
    bool TiltSpirals = false;               // sliding tilts the growing spirals
    bool Fever = false;                     // the fever boost exists
    bool InvulnerabilityRevive = false;     // a revived knife is briefly invulnerable
};

}  // namespace game
