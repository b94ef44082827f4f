/*
 * Parses the autorun speed with strtod. The negated test !(speed > 0.0) also turns away NaN, and a
 * bad value still returns true, since the argument was recognised.
 */
#include "app/Autorun.h"

#include <cstdlib>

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
