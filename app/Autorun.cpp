#include "app/Autorun.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/platform/AppLoop.h"
#include "engine/time/Time.h"
#include "game/track/AutorunScene.h"

bool ParseAutorunOption(const std::string& arg, const std::function<std::string(const char*)>& value,
                        Options& out) {
    if (arg != "--autorun") return false;
    std::string v = value("a speed");
    char* end = nullptr;
    double speed = std::strtod(v.c_str(), &end);
    if (v.empty() || *end != '\0' || !(speed > 0.0) || speed > 1000.0)
        out.errors.push_back("--autorun: not a speed in units per second (0 to 1000]: " + v);
    else
        out.autorun = static_cast<float>(speed);
    return true;
}

int RunAutorun(const Options& options) {
    engine::Runtime runtime;
    engine::AppLoopSettings settings;
    settings.mode =
        options.headless ? engine::AppLoopSettings::Mode::Headless : engine::AppLoopSettings::Mode::Window;
    settings.frames = options.frames;
    if (options.headless) {
        settings.fixedStep = 1.0 / 60.0;
        if (settings.frames < 0) settings.frames = 600;
    }
    engine::AppLoop loop(settings);
    if (!loop.Open(runtime)) return 1;
    game::BuildAutorunScene(options.autorun);
    loop.Run();
    std::printf("frames=%llu simulated=%.3fs\n", static_cast<unsigned long long>(engine::Time::frameCount()),
                engine::Time::timeAsDouble());
    return 0;
}
