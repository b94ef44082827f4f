// The game in a real window on a virtual X server (run through xvfb-run): the title screen is
// drawn, an SDL mouse click starts the run with one jump, an SDL key works, the window turned to
// landscape keeps drawing at its new size (the screen size, the camera's viewport and aspect, the
// interface scale and the screenshot follow the drawable), and minimising it puts the saves on
// disk before anything else happens.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/GameSession.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/StbImage.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/flow/Controler.h"
#include "game/flow/LevelKnife.h"
#include "game/flow/MenuManager.h"
#include "game/publisher/OfflinePublisher.h"
#include "window/ResizeFromOutside.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Distinct colours in a coarse sample: a drawn frame has many, an empty one one or two.
    int Colours() const {
        std::vector<uint32_t> seen;
        for (int y = 0; y < height; y += height / 16 + 1)
            for (int x = 0; x < width; x += width / 16 + 1) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                const uint32_t c = (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4);
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            }
        return static_cast<int>(seen.size());
    }
};

// What a separate connection reads from the save file: the value of `key`, or -1.
long long OnDisk(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    long long value = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int64(s, 0);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

struct WindowTest : ::testing::Test {
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "x11", 1); }
    fs::path dir = fs::temp_directory_path() / ("knife-window-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Runs frames until `done` (at most `seconds` of wall time); false on time out.
    static bool RunUntil(GameSession& session, const std::function<bool()>& done, double seconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until || !session.Frame()) return false;
        }
        return true;
    }
    static void RunFrames(GameSession& session, int frames) {
        for (int i = 0; i < frames; ++i)
            session.Frame();
    }
    Picture Shot(GameSession& session) {
        const std::string file = (dir / "shot.png").string();
        Picture p;
        if (!session.loop().SaveScreenshot(file)) return p;
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        DecodeImageRGBA(bytes, p.rgba, p.width, p.height);
        return p;
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event Mouse(Uint32 type, SDL_Window* w, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(w);
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, SDL_Window* w) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(w);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        return e;
    }
};
}  // namespace

TEST_F(WindowTest, PlaysResizesToLandscapeAndFlushesTheSavesWhenMinimised) {
    Options options;
    options.boot.saveDirectory = dir.string();
    options.boot.consent = game::BootOptions::Consent::Yes;
    GameSession session(options);
    ASSERT_TRUE(session.Start()) << session.error();
    Window* window = session.loop().window();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->offscreen());
    SDL_Window* handle = window->handle();

    // The title screen, drawn.
    auto ready = [] { return game::LevelKnife::Main() && game::LevelKnife::Main()->readyToJump(); };
    ASSERT_TRUE(RunUntil(session, ready));
    Picture title = Shot(session);
    EXPECT_EQ(title.width, 540);
    EXPECT_EQ(title.height, 960);
    EXPECT_GT(title.Colours(), 8) << "the title screen is drawn";

    // An SDL mouse click starts the run, with one jump.
    ASSERT_NE(game::Controler::instance, nullptr);
    int jumps = 0;
    auto counted = game::Controler::instance->onJump.Subscribe([&] { ++jumps; });
    Push(Mouse(SDL_MOUSEBUTTONDOWN, handle, 270, 480));
    RunFrames(session, 2);
    Push(Mouse(SDL_MOUSEBUTTONUP, handle, 270, 480));
    RunFrames(session, 2);
    ASSERT_NE(game::MenuManager::instance, nullptr);
    EXPECT_EQ(game::MenuManager::instance->currentMenu(), game::MenuType::GAME);
    EXPECT_EQ(jumps, 1);

    // An SDL key: F8 simulates a lost connection, and back.
    for (bool lost : {true, false}) {
        Push(KeyEvent(SDL_KEYDOWN, SDLK_F8, handle));
        RunFrames(session, 1);
        Push(KeyEvent(SDL_KEYUP, SDLK_F8, handle));
        RunFrames(session, 1);
        EXPECT_EQ(game::OfflinePublisher::Get().connectionLost(), lost);
    }

    // Turned to landscape: everything follows the drawable size.
    ASSERT_TRUE(ResizeFromOutside(handle, 960, 540));
    ASSERT_TRUE(RunUntil(
        session, [] { return Screen::width() == 960 && Screen::height() == 540; }, 5.0))
        << "screen " << Screen::width() << "x" << Screen::height();
    RunFrames(session, 2);
    int dw = 0, dh = 0;
    window->GetDrawableSize(dw, dh);
    EXPECT_EQ(dw, 960);
    EXPECT_EQ(dh, 540);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const PixelRect viewport = camera->pixelRect();
    EXPECT_EQ(viewport.width, 960);
    EXPECT_EQ(viewport.height, 540);
    EXPECT_NEAR(camera->aspect(), 960.0f / 540.0f, 1e-4f);
    int scaled = 0;
    for (Canvas* canvas : session.runtime().FindObjectsOfType<Canvas>()) {
        if (canvas->scaleMode != Canvas::ScaleMode::ScaleWithScreenSize) continue;
        const Vector2 ref = canvas->referenceResolution;
        const float m = canvas->matchWidthOrHeight;
        const float expected = std::exp((1.0f - m) * std::log(960.0f / ref.x) + m * std::log(540.0f / ref.y));
        EXPECT_NEAR(canvas->scaleFactor(), expected, 1e-3f) << canvas->gameObject()->name();
        ++scaled;
    }
    EXPECT_GT(scaled, 0) << "the interface scales with the screen";
    Picture landscape = Shot(session);
    EXPECT_EQ(landscape.width, 960);
    EXPECT_EQ(landscape.height, 540);
    EXPECT_GT(landscape.Colours(), 8) << "drawn across the new size, not from a corner";

    // Minimised: the saves are on disk before anything else can happen to the process.
    Prefs::SetInt("windowTestValue", 42);
    const std::string file = Prefs::SavePath();
    EXPECT_EQ(OnDisk(file, "windowTestValue"), -1) << "not flushed yet";
    SDL_MinimizeWindow(handle);
    if (!RunUntil(
            session, [&] { return session.loop().lifecycle().paused(); }, 2.0)) {
        // Without a window manager the server keeps the window up; hiding it is what a
        // minimise does to it then.
        SDL_HideWindow(handle);
        ASSERT_TRUE(RunUntil(
            session, [&] { return session.loop().lifecycle().paused(); }, 5.0));
    }
    EXPECT_EQ(OnDisk(file, "windowTestValue"), 42);
    const uint64_t framesBefore = session.loop().framesRun();
    RunFrames(session, 3);
    EXPECT_EQ(session.loop().framesRun(), framesBefore) << "no frames run in the background";

    SDL_ShowWindow(handle);
    SDL_RestoreWindow(handle);
    ASSERT_TRUE(RunUntil(
        session, [&] { return !session.loop().lifecycle().paused(); }, 5.0));
    RunFrames(session, 3);
    EXPECT_GT(session.loop().framesRun(), framesBefore);
    EXPECT_EQ(session.Finish(stdout), 0) << session.error();
}
