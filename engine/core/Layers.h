#pragma once
// Named layers (up to 32). The built-in names take the first slots; a name asked for the first
// time takes the next free slot, so content can name its layers without a central table.
#include <string>

namespace engine {

class Layers {
public:
    static constexpr int kMaxLayers = 32;
    // The layer's index, registering the name if it is new; -1 when all 32 slots are taken.
    static int NameToLayer(const std::string& name);
    // Index without registering; -1 when unknown.
    static int Find(const std::string& name);
    static std::string LayerToName(int layer);
    static unsigned Mask(std::initializer_list<const char*> names);
};

}  // namespace engine
