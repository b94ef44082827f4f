#include "game/bot/RunHash.h"

#include <cstdio>
#include <cstring>

#include "engine/storage/Prefs.h"
#include "game/carving/CarvingStats.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/MyConstants.h"
#include "game/flow/RunReport.h"
#include "game/knife/DrawKnifePhysics.h"

namespace game {

namespace {

// FNV-1a, 64 bits.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    void Float(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    void Int(int64_t v) { Bytes(&v, sizeof v); }
};

[[maybe_unused]] const bool g_reported =
    RunReport::Add("hash", 1000, [] { return std::optional(RunHash::Text(RunHash::Compute())); });

}  // namespace

uint64_t RunHash::Compute() {
    Fnv f;
    if (DrawKnifePhysics* knife = DrawKnifePhysics::main()) {
        const Vector3 p = knife->transform()->position();
        const Quaternion r = knife->transform()->rotation();
        for (float v : {p.x, p.y, p.z, r.x, r.y, r.z, r.w, knife->radius})
            f.Float(v);
    } else {
        f.Int(-1);
    }
    f.Int(engine::Prefs::GetInt(MyConstants::SavedKeyNames::levelNumber, 0));
    f.Int(MoneyManager::money());
    // What the knife carved: the score grows from it, and a press changes it even where the
    // knife's path stays the same.
    f.Bytes(&CarvingStats::carvedLength, sizeof CarvingStats::carvedLength);
    f.Int(CarvingStats::brokenSpirals);
    return f.h;
}

std::string RunHash::Text(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace game
