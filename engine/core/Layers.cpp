/*
 * Maps layer names to indices 0 to 31 in one process-wide table and folds lists of names into bit
 * masks. A lookup through NameToLayer or Mask claims a slot for an unknown name, so the index a
 * new name gets depends on the order in which names are first used.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kMaxLayers>& Names() {
    static std::array<std::string, Layers::kMaxLayers> names = [] {
        std::array<std::string, Layers::kMaxLayers> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::Find(const std::string& name) {
    auto& names = Names();
    for (int i = 0; i < kMaxLayers; ++i)
        if (names[i] == name) return i;
    return -1;
}

int Layers::NameToLayer(const std::string& name) {
    // Must come before Find, which would match the empty name to the first unused slot, 3.
    if (name.empty()) return -1;
    int found = Find(name);
    if (found >= 0) return found;
    auto& names = Names();
    // Slots 0 to 7 are not handed out, even the unnamed 3, 6 and 7, so the first new name gets 8.
    for (int i = 8; i < kMaxLayers; ++i) {
        if (names[i].empty()) {
            names[i] = name;
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kMaxLayers) return "";
    return Names()[layer];
}

unsigned Layers::Mask(std::initializer_list<const char*> names) {
    unsigned mask = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        // "Default" and "Water" give 1 | 16 = 17; a name that finds no slot adds no bit.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace engine
