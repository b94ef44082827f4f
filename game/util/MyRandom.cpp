#include "game/util/MyRandom.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(MyRandom);

MyRandom* MyRandom::instance = nullptr;

void MyRandom::Awake() {
    instance = this;
}

void MyRandom::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MyRandom::Reseed(int _seed) {
    // Without the scene's instance the authored offset is taken as 0 rather than crashing: the
    // draws stay reproducible, only not tied to the scene's seed.
    int offset = instance ? instance->seed : 0;
    Random::InitState(static_cast<int>(static_cast<unsigned>(_seed) + static_cast<unsigned>(offset)));
}

int MyRandom::Range(int min, int max, int _seed) {
    Reseed(_seed);
    return Random::Range(min, max);
}

float MyRandom::Range(float min, float max, int _seed) {
    Reseed(_seed);
    return Random::Range(min, max);
}

}  // namespace game
