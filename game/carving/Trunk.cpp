#include "game/carving/Trunk.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(Trunk);

bool Trunk::Dig(Vector2 /*position*/, bool /*reset*/) {
    return false;
}

bool Trunk::CanTheseTrunksBeLinked(const Trunk* /*trunk1*/, const Trunk* /*trunk2*/) {
    return false;
}

}  // namespace game
