// The environment every test process starts from, set before any test runs (a variable the
// caller set explicitly wins): SDL renders offscreen and plays into the silent driver, so no
// test needs a display or a sound card, and KNIFE_GAME_BINARY names the game executable built
// beside the test binaries, for the tests that run it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) setenv("KNIFE_GAME_BINARY", (self.parent_path() / "knife-game").c_str(), 0);
    }
};
TestEnvironment g_environment;
}  // namespace
