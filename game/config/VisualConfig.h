#pragma once
// Visual switches.
#include <cstdint>

#include "game/config/RemoteConfigClass.h"

namespace game {

struct VisualConfig : RemoteConfigClass {
    static constexpr const char* kRecordName = "VisualConfig";
    template <class V>
    void Fields(V& v) {
        v("ImproveDrawknifeVisibility", ImproveDrawknifeVisibility);
        v("WoodChipsFx", WoodChipsFx);
        v("SpeedEffect", SpeedEffect);
        v("ZoningPoolIndex", ZoningPoolIndex);
    }
    bool ImproveDrawknifeVisibility = false;  // dotted guide lines are kept
    bool WoodChipsFx = false;                 // wood-chip particles play while carving
    bool SpeedEffect = false;                 // rails switch camera profiles with speed
    std::int32_t ZoningPoolIndex = 0;         // background scheme: 0 by level, 1 by zone
};

}  // namespace game
