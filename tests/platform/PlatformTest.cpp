// The platform layer without a display: frame pacing, lifecycle messages, SDL event translation
// into the one primary pointer, links, the platform override, and the desktop loop's headless and
// offscreen runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// The limiter remembers the next slot between calls, so the rows only make sense in this order. At
// 0.45 the slot 0.4 is missed by 0.05 s, and the next one stays at 0.5. At 2.20 the slot 0.6 is
// 1.6 s late; keeping the old schedule would mean a burst of frames without a wait, so it restarts
// and the next slot is 2.20 + 0.1 = 2.3.
TEST(FrameLimiter, KeepsASteadyScheduleAndRestartsWhenFarBehind) {
    // Frames end at `now`; the limiter says how long to wait so frames start every 0.1 s.
    struct Step {
        double now, wait;
        const char* what;
    } const steps[] = {
        {0.00, 0.10, "first frame: one period"},
        {0.13, 0.07, "slot 0.2"},
        {0.25, 0.05, "slot 0.3"},
        {0.45, 0.00, "late for slot 0.4: no wait"},
        {0.47, 0.03, "the schedule holds: slot 0.5"},
        {2.20, 0.00, "a long stall: restart from now"},
        {2.23, 0.07, "new schedule: slot 2.3"},
    };
    FrameLimiter limiter;
    for (const Step& s : steps)
        EXPECT_NEAR(limiter.DelayAfterFrame(s.now, 0.1), s.wait, 1e-9) << s.what;
    EXPECT_EQ(limiter.DelayAfterFrame(3.0, 0.0), 0.0) << "no target rate, no wait";
}

// Records lifecycle messages in order, so one comparison of the log proves both their sequence and
// that none came twice.
struct Messages : ComponentT<Messages> {
    std::vector<std::string> log;
    void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log.push_back("quit"); }
};

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

// A `which` of 0 stands for a real mouse; the button is ignored for motion events.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union and the motion and button structs differ in layout, so only the one
    // that matches the type may be filled.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.button = button;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlEvents, BackgroundPausesOnceAndForegroundResumes) {
    Runtime rt;
    auto* m = GameObject::Create("m")->AddComponent<Messages>();
    InputSystem& input = Input::System();
    AppLifecycle life;
    SdlEventPump pump;
    // Minimized and hidden both mean background, yet only the first may send a pause; likewise
    // restored and shown give one resume.
    for (Uint8 e :
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN})
        pump.Handle(WindowEvent(e), input, life, 100, 100, 100, 100);
    EXPECT_FALSE(life.paused());
    // The second call must add no further message.
    life.Quit();
    life.Quit();
    EXPECT_EQ(m->log, (std::vector<std::string>{"pause", "resume", "quit"}));
}

// Window 100x200 with a drawable twice as large (a high-density display).
TEST(SdlEvents, MouseAndTouchMergeIntoOnePrimaryPointerInPixelsFromTheBottom) {
    Runtime rt;
    InputSystem& input = Input::System();
    AppLifecycle life;
    SdlEventPump pump;
    // The sizes make the scale 2, so a mix-up of window units and drawable pixels changes each
    // expected position.
    auto feed = [&](const SDL_Event& e) { pump.Handle(e, input, life, 100, 200, 200, 400); };

    feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetPointerDown());
    // (10, 20) scales to (20, 40) from the top; the last of 400 rows is 399, so y from the bottom
    // is 399 - 40 = 359.
    EXPECT_EQ(Input::pointerPosition(), Vector2(20, 399 - 40));

    // A finger while the mouse owns the pointer, and the mouse copies SDL makes of touches: ignored.
    feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    // SDL_TOUCH_MOUSEID marks mouse events that SDL makes from touches. If this one counted, it
    // would release the press that the real mouse still holds.
    feed(Mouse(SDL_MOUSEBUTTONUP, 50, 50, SDL_TOUCH_MOUSEID));
    feed(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, 0, SDL_BUTTON_RIGHT));
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), Vector2(20, 359));

    feed(Mouse(SDL_MOUSEBUTTONUP, 30, 40));
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetPointerUp());

    // Now the first finger down owns it; a second finger does not move it.
    feed(Finger(SDL_FINGERDOWN, 8, 0.25f, 0.75f));
    // Finger 8 can take the pointer although finger 7 never lifted: a touch ignored while the
    // mouse held the pointer leaves no claim behind.
    feed(Finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f));
    feed(Finger(SDL_FINGERMOTION, 9, 0.1f, 0.1f));
    feed(Mouse(SDL_MOUSEMOTION, 1, 1));
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetPointerDown());
    // 0.25 * 200 = 50 and 0.75 * 400 = 300 from the top. Neither finger 9 nor the mouse motion has
    // shifted it.
    EXPECT_EQ(Input::pointerPosition(), Vector2(50, 399 - 300));
    feed(Finger(SDL_FINGERUP, 9, 0.9f, 0.9f));
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetPointer()) << "another finger's lift released the pointer";
    feed(Finger(SDL_FINGERUP, 8, 0.25f, 0.75f));
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetPointerUp());

    // The screen takes the drawable size, 200x400, rather than the window's 100x200, which keeps
    // it in the same pixels as the pointer.
    feed(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    rt.Step(1.0 / 60);
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 400);
}

TEST(Application, LinksOnlyOpenForWebAndMail) {
    std::vector<std::string> opened;
    // Stands in for the system's opener and notes what reaches it, so the count of 2 below shows
    // that refused links are stopped before the handler.
    Application::SetOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    LogCapture log;
    EXPECT_TRUE(Application::OpenURL("https://example.org/terms"));
    EXPECT_TRUE(Application::OpenURL("mailto:support@example.org"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("; rm -rf ~"));
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(log.Contains("OpenURL refused"));
    // The handler holds a reference to the local `opened`, so it must be removed before the test
    // returns.
    Application::SetOpenURLHandler(nullptr);
}

TEST(Application, PlatformOverrideAndSettings) {
    struct Case {
        const char* name;
        RuntimePlatform platform;
        bool mobile;
    } const cases[] = {
        {"android", RuntimePlatform::Android, true},     {"iphone", RuntimePlatform::IPhonePlayer, true},
        {"ios", RuntimePlatform::IPhonePlayer, true},    {"linux", RuntimePlatform::LinuxPlayer, false},
        {"editor", RuntimePlatform::LinuxEditor, false},
    };
    for (const Case& c : cases) {
        RuntimePlatform p;
        // p has no value until the parse succeeds, so a failure has to end the test before p is
        // used.
        ASSERT_TRUE(Application::ParsePlatform(c.name, p)) << c.name;
        Application::SetPlatform(p);
        EXPECT_EQ(Application::platform(), c.platform) << c.name;
        EXPECT_EQ(Application::isMobilePlatform(), c.mobile) << c.name;
    }
    RuntimePlatform unused;
    EXPECT_FALSE(Application::ParsePlatform("amiga", unused));
    // Zero is not kept as a rate: it reads back as -1.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

TEST(AppLoop, HeadlessRunsOnTheVirtualClockAndEndsOnQuit) {
    Runtime rt;
    auto* m = GameObject::Create("m")->AddComponent<Messages>();
    AppLoopSettings s;
    s.mode = AppLoopSettings::Mode::Headless;
    s.fixedStep = 0.25;
    // Only an upper bound here; the quit request ends the run long before it.
    s.frames = 100;
    AppLoop loop(s);
    ASSERT_TRUE(loop.Open(rt));
    EXPECT_FALSE(RenderSystem::Get().drawing);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(loop.RunFrame());
    // Three frames of 0.25 s. The step is exact in binary, so the sum carries no rounding error.
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 0.75);
    Application::Quit();
    // Run returns the loop's total, counting the three frames stepped by hand; with the quit
    // already requested it adds none.
    EXPECT_EQ(loop.Run(), 3u);
    // The request is held by Application and not by the loop, so it would otherwise still stand
    // when the next test runs its own loop.
    Application::ClearQuitRequest();
    EXPECT_EQ(m->log, (std::vector<std::string>{"quit"}));
}

TEST(AppLoop, OffscreenRunWritesAScreenshot) {
    Runtime rt;
    AppLoopSettings s;
    s.mode = AppLoopSettings::Mode::Offscreen;
    s.window.width = 48;
    s.window.height = 80;
    s.fixedStep = 1.0 / 60;
    s.frames = 2;
    AppLoop loop(s);
    // Offscreen drawing needs a real GL context, so a machine that cannot make one skips the test
    // instead of failing it.
    if (!loop.Open(rt)) GTEST_SKIP() << "no GL ES 3.0 context can be made: " << Window::lastError();
    GameObject* go = GameObject::Create("cam");
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(1, 0.5f, 0, 1);
    EXPECT_EQ(loop.Run(), 2u);
    const std::string path = ::testing::TempDir() + "shot.png";
    ASSERT_TRUE(loop.SaveScreenshot(path));
    auto image = Texture2D::LoadFromFile(path);
    // The image is already in memory, and deleting before the checks means a failed one leaves no
    // file behind.
    std::remove(path.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 48);
    EXPECT_EQ(image->height(), 80);
    // Nothing but the clear colour is drawn, so one pixel is enough; 0.5 * 255 = 127.5 is expected
    // to round up to 128.
    EXPECT_EQ(image->GetPixel32(5, 70), Color32(255, 128, 0, 255));
}

}  // namespace
