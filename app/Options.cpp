/*
 * Reads the arguments once from left to right into an Options. The `value` lambda fetches the
 * argument after an option by moving the loop index, and the same lambda is handed to the helpers
 * that know the boot, effects and autorun options. A bad value is noted in the error list and the
 * walk goes on, so one pass can collect several problems.
 */
#include "app/Options.h"

#include "app/Autorun.h"

#include <cstdlib>

#include "engine/platform/Application.h"

namespace {
// Accepts the text only if strtol used all of it; `out` stays as it was on failure.
bool ParseInt(const std::string& text, int& out) {
    // With an empty text strtol would stop at the terminator and give 0, which would pass the test
    // below.
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Captures `i` by reference and steps past the value, so the loop does not read it as an
        // option. At the end of the list it notes the error and returns an empty string.
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                o.errors.push_back(arg + " needs " + what);
                return "";
            }
            return argv[++i];
        };
        // The helpers in this chain return true once they have dealt with an option themselves,
        // which is why their branches are empty.
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            std::string v = value("a frame count");
            if (!ParseInt(v, o.frames) || o.frames < 0) o.errors.push_back("--frames: not a count: " + v);
        } else if (arg == "--seed") {
            std::string v = value("a number");
            if (!ParseInt(v, o.seed)) o.errors.push_back("--seed: not a number: " + v);
            o.seedGiven = true;
        } else if (game::ParseBootOption(arg, value, o.boot, o.errors)) {
        } else if (game::ParseFxOption(arg, value, o.fx, o.errors)) {
        } else if (ParseAutorunOption(arg, value, o)) {
        } else if (arg == "--screenshot") {
            o.screenshot = value("a file name");
        } else if (arg == "--scene") {
            o.scene = value("a scene name");
            // A missing name has already been reported by `value`, which returned an empty string;
            // the test avoids a second message.
            if (!o.scene.empty() && o.scene != "demo")
                o.errors.push_back("--scene: unknown scene: " + o.scene);
        } else if (arg == "--platform") {
            o.platform = value("a platform name");
            engine::RuntimePlatform p;
            if (!o.platform.empty() && !engine::Application::ParsePlatform(o.platform, p))
                o.errors.push_back("--platform: unknown platform: " + o.platform);
        } else if (arg == "--size") {
            std::string v = value("a size like 540x960");
            size_t x = v.find('x');
            // The npos test has to come first: x + 1 would wrap to 0 and read the whole text as
            // the height.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), o.width) ||
                !ParseInt(v.substr(x + 1), o.height) || o.width < 1 || o.height < 1 || o.width > 8192 ||
                o.height > 8192)
                o.errors.push_back("--size: not a size like 540x960: " + v);
        } else if (arg == "--check-assets") {
            o.checkAssets = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else {
            // Only this word is skipped, so "--foo 3" gives two errors, one for each word.
            o.errors.push_back("unknown option: " + arg);
        }
    }
    return o;
}

std::string UsageText() {
    return "usage: knife-game [options]\n"
           "  --headless        run without a window on a virtual clock (60 frames per second)\n"
           "  --frames N        stop after N frames\n"
           "  --seed S          seed the shared random generator\n"
           "  --screenshot FILE render offscreen and write the last frame to FILE (PNG)\n"
           "  --scene demo      show the renderer's demo scene instead of the game\n"
           "  --platform NAME   run as NAME: linux, windows, osx, editor, android, iphone\n"
           "  --size WxH        window or screenshot size in pixels (default 540x960)\n"
           "  --autorun SPEED   a marker rides the track at SPEED units/s (development)\n"
           "  --check-assets    load every file under assets/, print every error, exit 1 if any\n"
           "  --help            show this text\n" +
           game::BootUsage() + game::FxUsage();
}
