#include "app/Options.h"

#include "app/Autorun.h"

#include <cstdlib>

namespace {
bool ParseInt(const std::string& text, int& out) {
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
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                o.errors.push_back(arg + " needs " + what);
                return "";
            }
            return argv[++i];
        };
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
        } else if (ParseAutorunOption(arg, value, o)) {
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else {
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
           "  --help            show this text\n" +
           game::BootUsage() +
           "  --autorun SPEED   a marker rides the track at SPEED units/s (development)\n";
}
