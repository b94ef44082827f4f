// knife-game: the desktop game, or a headless run on a virtual clock for tests and benchmarks.
#include <cstdio>

#include "app/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"

using namespace engine;

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    if (options.help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }
    if (!options.errors.empty()) {
        for (auto& e : options.errors)
            std::fprintf(stderr, "knife-game: %s\n", e.c_str());
        std::fprintf(stderr, "%s", UsageText().c_str());
        return 2;
    }
    Random::InitState(options.seed);
    Runtime runtime;
    GameObject::Create("Boot");
    const double frameSeconds = 1.0 / 60.0;
    int frames = options.frames < 0 ? 600 : options.frames;
    for (int i = 0; i < frames; ++i)
        runtime.Step(frameSeconds);
    std::printf("frames=%llu simulated=%.3fs\n", static_cast<unsigned long long>(Time::frameCount()),
                Time::timeAsDouble());
    return 0;
}
