// knife-game: the desktop game in a window, an offscreen run that writes a screenshot, or a
// headless run on a virtual clock for tests and benchmarks.
#include <cstdio>
#include <iostream>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/assets/AssetCheck.h"

int main(int argc, char** argv) {
    Options options;
    if (int exit = ParseCommandLine(argc, argv, options, std::cout, std::cerr); exit >= 0) return exit;
    if (options.checkAssets) {
        int errors = engine::CheckAllAssets(std::cout);
        std::printf("%d asset error%s\n", errors, errors == 1 ? "" : "s");
        return errors == 0 ? 0 : 1;
    }
    GameSession session(options);
    if (!session.Start()) {
        std::fprintf(stderr, "knife-game: %s\n", session.error().c_str());
        return session.exitCode();
    }
    while (session.Frame()) {
    }
    const int exit = session.Finish(stdout);
    if (exit != 0) std::fprintf(stderr, "knife-game: %s\n", session.error().c_str());
    return exit;
}
