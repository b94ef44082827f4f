// knife-game: the desktop game in a window, an offscreen run that writes a screenshot, or a
// headless run on a virtual clock for tests and benchmarks.
#include <cstdio>
#include <iostream>

#include "app/DemoScene.h"
#include "app/Options.h"
#include "engine/assets/AssetCheck.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/time/Time.h"
#include "game/flow/GameBoot.h"
#include "game/flow/RunReport.h"
#include "game/fx/FxRun.h"
#include "game/knife/PressScript.h"
#include "game/track/AutorunScene.h"

using namespace engine;

int main(int argc, char** argv) {
    Options options;
    if (int exit = ParseCommandLine(argc, argv, options, std::cout, std::cerr); exit >= 0) return exit;
    if (options.checkAssets) {
        int errors = CheckAllAssets(std::cout);
        std::printf("%d asset error%s\n", errors, errors == 1 ? "" : "s");
        return errors == 0 ? 0 : 1;
    }
    Random::InitState(options.seed);
    if (options.platform) Application::SetPlatform(*options.platform);

    AppLoopSettings settings;
    settings.window.width = options.width;
    settings.window.height = options.height;
    settings.frames = options.frames;
    if (options.headless) {
        settings.mode = AppLoopSettings::Mode::Headless;
        settings.fixedStep = 1.0 / 60.0;
        if (settings.frames < 0) settings.frames = 600;
        // A run without a display must never start a browser.
        Application::SetOpenURLHandler([](const std::string& url) {
            Log::Info("OpenURL (headless, not opened): ", url);
            return true;
        });
    } else if (!options.screenshot.empty()) {
        settings.mode = AppLoopSettings::Mode::Offscreen;
        settings.fixedStep = 1.0 / 60.0;
        if (settings.frames < 0) settings.frames = 60;
    }

    Runtime runtime;
    game::BootGame(options.boot);
    AppLoop loop(settings);
    if (!loop.Open(runtime)) {
        std::fprintf(stderr, "knife-game: cannot open a window with OpenGL ES 3.0: %s (try --headless)\n",
                     Window::lastError().c_str());
        return 1;
    }
    // Windows play through the sound card; offscreen and headless runs keep the silent device
    // so their timing never depends on audio hardware.
    if (settings.mode == AppLoopSettings::Mode::Window) AudioSystem::Get().UseSystemDevice();
    game::BeginFxRun(options.fx);
    if (options.scene == "demo")
        demo::BuildDemoScene(settings.mode != AppLoopSettings::Mode::Window);
    else if (options.autorun > 0.0f)
        game::BuildAutorunScene(options.autorun);
    else if (!game::StartGame())
        Application::Fail(std::string("The start-up scene \"") + game::kStartupScene + "\" cannot be loaded");
    game::PressScript::Install(options.presses);
    if (!Application::failed()) loop.Run();
    Haptics::Shutdown();
    if (Application::failed()) {
        std::fprintf(stderr, "knife-game: %s\n", Application::failure().c_str());
        return 1;
    }
    if (!options.screenshot.empty() && !loop.SaveScreenshot(options.screenshot)) return 1;
    game::EndFxRun(options.fx);
    std::printf("%s\n", game::RunReport::Line().c_str());
    return 0;
}
