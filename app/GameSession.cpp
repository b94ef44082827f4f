/*
 * Carries one run through four stages: the constructor turns the options into loop settings, Start
 * boots the game and opens the loop, Frame repeats, and Finish writes the results. They must be
 * called in that order, as Finish uses the runtime and the loop that Start created. Start and
 * Finish stop at their first failure and leave the reason in error_. Failures raised through
 * Application are picked up at the end of Start and again in Finish. The report entries read this
 * object's frame log, so the destructor removes them before the log goes away.
 */
#include "app/GameSession.h"

#include "app/DemoScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Window.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/bot/InputRecorder.h"
#include "game/bot/InputReplay.h"
#include "game/bot/PlayerBot.h"
#include "game/economy/EconomyRun.h"
#include "game/flow/GameBoot.h"
#include "game/flow/RunReport.h"
#include "game/fx/FxRun.h"
#include "game/knife/PressScript.h"
#include "game/track/AutorunScene.h"
#include "game/ui/ScreenPreview.h"

using namespace engine;

GameSession::GameSession(const Options& options) : options_(options) {
    settings_.window.width = options.width;
    settings_.window.height = options.height;
    settings_.frames = options.frames;
    // Headless is tested first, so it decides the mode even when a screenshot is asked for too.
    if (options.headless) {
        settings_.mode = AppLoopSettings::Mode::Headless;
        settings_.fixedStep = 1.0 / 60.0;
        // A negative count means none was given, and a run without a window to close needs an end:
        // 600 frames are ten seconds. An explicit 0 is kept.
        if (settings_.frames < 0) settings_.frames = 600;
    } else if (!options.screenshot.empty()) {
        settings_.mode = AppLoopSettings::Mode::Offscreen;
        settings_.fixedStep = 1.0 / 60.0;
        if (settings_.frames < 0) settings_.frames = 60;
    }
    // A screenshot comes from the software rasterizer, where multisampling costs most of the
    // frame; a device shows what a window does.
    settings_.msaaSamples = options.msaa.value_or(settings_.mode == AppLoopSettings::Mode::Offscreen ? 0 : 4);
}

namespace {
// The report keys that read this session's frame log and backend.
const char* const kSessionKeys[] = {"p50_us", "p99_us", "max_us", "msaa"};
}  // namespace

// Also runs after a failed Start, when the loop, the runtime or some report entries may not have
// been created.
GameSession::~GameSession() {
    for (const char* key : kSessionKeys)
        game::RunReport::Remove(key);
    // The loop holds the window and the GL backend; both go before the runtime.
    loop_.reset();
    if (runtime_) runtime_->SetFrameLog(nullptr);
    runtime_.reset();
}

bool GameSession::Start() {
    // Seeding comes before the runtime and the boot, so anything they draw from the shared
    // generator already follows the seed.
    Random::InitState(options_.seed);
    if (options_.platform) Application::SetPlatform(*options_.platform);
    if (options_.headless) {
        // A run without a display must never start a browser.
        Application::SetOpenURLHandler([](const std::string& url) {
            Log::Info("OpenURL (headless, not opened): ", url);
            return true;
        });
    }
    // Tested before the runtime exists. Exit code 2 matches a bad option, while the later failures
    // give 1.
    if (!options_.frameTimes.empty() && !frameLog_.OpenCsv(options_.frameTimes)) {
        error_ = "--frame-times: cannot write " + options_.frameTimes;
        exitCode_ = 2;
        return false;
    }
    auto microseconds = [](double us) { return std::optional(game::RunReport::Fixed(us, 0)); };
    // The lambdas read the frame log when they are called, not when they are added, so the report
    // shows the times of the finished run.
    game::RunReport::Add("p50_us", 900,
                         [this, microseconds] { return microseconds(frameLog_.TotalPercentile(50)); });
    game::RunReport::Add("p99_us", 910,
                         [this, microseconds] { return microseconds(frameLog_.TotalPercentile(99)); });
    game::RunReport::Add("max_us", 920, [this, microseconds] { return microseconds(frameLog_.maxTotal()); });

    runtime_ = std::make_unique<Runtime>();
    runtime_->SetFrameLog(&frameLog_);
    game::BootGame(options_.boot);
    loop_ = std::make_unique<AppLoop>(settings_);
    if (!loop_->Open(*runtime_)) {
        error_ = "cannot open the window: " + Window::lastError();
        exitCode_ = 1;
        return false;
    }
    // Stays -1 when the backend is not GL; the msaa entry then returns no value.
    int msaa = -1;
    if (auto* gl = dynamic_cast<GlBackend*>(&RenderSystem::Get().backend())) msaa = gl->samples();
    game::RunReport::Add("msaa", 930,
                         [msaa] { return msaa >= 0 ? std::optional(std::to_string(msaa)) : std::nullopt; });
    // Windows play through the sound card; offscreen and headless runs keep the silent device
    // so their timing never depends on audio hardware.
    if (settings_.mode == AppLoopSettings::Mode::Window) AudioSystem::Get().UseSystemDevice();
    game::BeginFxRun(options_.fx);
    game::BeginUiRun(options_.ui);
    game::BeginEconomyRun(options_.economy);
    // The demo wins over autorun, and autorun over the game, whose failed start is recorded
    // through Application::Fail and caught below.
    if (options_.scene == "demo")
        demo::BuildDemoScene(settings_.mode != AppLoopSettings::Mode::Window);
    else if (options_.autorun > 0.0f)
        game::BuildAutorunScene(options_.autorun);
    else if (!game::StartGame())
        Application::Fail(std::string("The start-up scene \"") + game::kStartupScene + "\" cannot be loaded");
    game::PressScript::Install(options_.presses);
    if (options_.bot) game::PlayerBot::Install();
    if (!options_.replayFile.empty()) game::InputReplay::Install(options_.replay);
    if (!options_.record.empty())
        game::InputRecorder::Start(options_.record, options_.boot.level, options_.seed);
    if (Application::failed()) {
        error_ = Application::failure();
        exitCode_ = 1;
        return false;
    }
    return true;
}

bool GameSession::Frame() {
    return loop_ && loop_->RunFrame();
}

int GameSession::Finish(std::FILE* out) {
    // Quit comes before the failure test, so an error raised while quitting still fails the run.
    if (loop_) loop_->lifecycle().Quit();
    std::string recordError;
    if (!game::InputRecorder::Finish(recordError)) {
        error_ = "--record: " + recordError;
        return 1;
    }
    Haptics::Shutdown();
    if (Application::failed()) {
        error_ = Application::failure();
        return 1;
    }
    if (!options_.screenshot.empty() && !loop_->SaveScreenshot(options_.screenshot)) {
        error_ = "cannot write the screenshot " + options_.screenshot;
        return 1;
    }
    game::EndFxRun(options_.fx);
    // The runtime must let go of the log before the file is closed; Close then tells whether the
    // writing worked.
    runtime_->SetFrameLog(nullptr);
    if (!frameLog_.Close()) {
        error_ = "--frame-times: writing " + options_.frameTimes + " failed";
        return 1;
    }
    // Printed last, so a run that failed on the way leaves no report line.
    std::fprintf(out, "%s\n", game::RunReport::Line().c_str());
    return 0;
}
