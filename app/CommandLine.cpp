// Every command-line option of knife-game, declared once: name, value, help text and the range or
// the set of values it accepts. The README's option table lists the same options.
#include <CLI/CLI.hpp>

#include <climits>
#include <cstdlib>
#include <ostream>

#include "app/Options.h"

namespace {
// "540x960": both sides whole numbers from 1 to 8192.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x', so a second one, as in "540x960x2", lands in the height part and
    // fails its digit test.
    const size_t x = text.find('x');
    // Each side needs at least one character: "x960" and "540x" stop here, because stoi would
    // throw on an empty part.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto side = [](const std::string& part, int& out) {
        // Four characters at most and nothing but digits, so stoi can neither throw nor overflow;
        // "-540" and "+540" fail here as well.
        if (part.size() > 4 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(part);
        // Four digits still allow 0 and 9999, hence the range test.
        return out >= 1 && out <= 8192;
    };
    return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

// Must stay within the names ParsePlatform knows, because the --platform callback relies on this
// list and ignores that function's result.
const std::vector<std::string> kPlatforms = {"linux", "windows", "osx", "editor", "android", "iphone", "ios"};
}  // namespace

// Declares the options first, each bound to a field of `out` or to a callback, and reads nothing
// until app.parse runs at the end. An option that is not given leaves its field at the default.
int ParseCommandLine(int argc, const char* const* argv, Options& out, std::ostream& help,
                     std::ostream& errors) {
    CLI::App app{"Drawknife: carve the trunks, ride the rails. With no option the game opens its window.",
                 "knife-game"};
    app.get_formatter()->column_width(30);
    game::BootOptions& boot = out.boot;

    // --- how the run goes
    app.add_flag("--headless", out.headless,
                 "run without a window, on a virtual clock of exactly 60 frames a second");
    // The lower bound of 0 keeps the -1 default from being typed; a negative count is how
    // GameSession recognises that none was given.
    app.add_option("--frames", out.frames, "stop after N frames and print the report line (key=value pairs)")
        ->type_name("N")
        ->check(CLI::Range(0, INT_MAX));
    app.add_option("--seed", out.seed, "seed the shared random generator")->type_name("S");
    app.add_option("--screenshot", out.screenshot,
                   "render offscreen on the virtual clock and write the last frame to FILE (PNG)")
        ->type_name("FILE");
    // One text fills two fields, so a callback does the split. ValidationError is a kind of
    // ParseError and therefore ends in the catch below with exit code 2.
    app.add_option_function<std::string>(
           "--size",
           [&out](const std::string& text) {
               if (!ParseSize(text, out.width, out.height))
                   throw CLI::ValidationError("--size", "not a size like 540x960 (1 to 8192 each): " + text);
           },
           "window or screenshot size in pixels (default 540x960, portrait)")
        ->type_name("WxH");
    app.add_option("--scene", out.scene, "show the renderer's demo scene instead of the game")
        ->type_name("demo")
        ->check(CLI::IsMember({"demo"}));
    app.add_option_function<std::string>(
           "--platform",
           [&out](const std::string& name) {
               // The IsMember check runs before this callback, so only a listed name gets here to
               // fill `platform`.
               engine::RuntimePlatform platform;
               engine::Application::ParsePlatform(name, platform);
               out.platform = platform;
           },
           "run as another platform to exercise its code paths")
        ->type_name("NAME")
        ->check(CLI::IsMember(kPlatforms));
    app.add_option("--autorun", out.autorun,
                   "development run: a marker rides the track at SPEED units per second, carrying the knife")
        ->type_name("SPEED")
        ->check([](const std::string& text) {
            // A check returns an empty string to accept the text and a message to refuse it.
            // strtod yields 0 when it finds no number, so "fast" fails speed > 0, as do 0 and NaN.
            const double speed = std::strtod(text.c_str(), nullptr);
            return speed > 0.0 && speed <= 1000.0 ? std::string()
                                                  : "not a speed in units per second (0 to 1000]: " + text;
        });
    // GameSession reads an empty frameTimes as no file wanted, so an empty name is refused here
    // instead of being silently ignored.
    app.add_option("--frame-times", out.frameTimes,
                   "write one CSV row per frame to FILE: update, fixed, late, interface, render and total "
                   "microseconds")
        ->type_name("FILE")
        ->check([](const std::string& file) { return file.empty() ? std::string("empty file name") : ""; });
    // The callback sets the optional only when the option is typed, which keeps an explicit 0
    // apart from no choice at all; GameSession picks 4 or 0 for the latter.
    app.add_option_function<int>(
           "--msaa", [&out](int samples) { out.msaa = samples; },
           "multisampling of the drawn screen: 0 (off) to 16 samples (default 4 in a window, 0 for "
           "screenshots)")
        ->type_name("N")
        ->check(CLI::Range(0, 16));
    app.add_flag("--check-assets", out.checkAssets,
                 "load every file under the asset root, print every error (file and field), exit 1 if any");

    app.add_option(
           "--record-audio", out.fx.recordAudio,
           "mix the run's sound on a loopback device and write it to FILE (16-bit WAV); adds audio_peak=")
        ->type_name("FILE")
        ->check([](const std::string& file) { return file.empty() ? std::string("empty file name") : ""; });
    app.add_flag("--night", out.fx.night,
                 "start in the night look of the near-miss reward (sky, fog, ambient)");

    // The allowed names come from game::PreviewScreens(), while the list in the help text is typed
    // by hand and has to be kept in step with it.
    app.add_option("--screen", out.ui.screen,
                   "development: open this screen once the title is up (title, settings, game, game-over, "
                   "game-won, shop-offer, bonus, shop, rewarded, interstitial)")
        ->type_name("NAME")
        ->check(CLI::IsMember(game::PreviewScreens()));

    app.add_option("--fever", out.economy.fever,
                   "which of the knife's fevers the run plays: continuous (the default) or stepped")
        ->type_name("KIND")
        ->check(CLI::IsMember({"continuous", "stepped"}));

    // --- the game's boot
    app.add_option("--level", boot.level, "start at level number N (0 is the tutorial); kept as progress")
        ->type_name("N")
        ->check(CLI::Range(0, 1000000));
    app.add_option("--save-dir", boot.saveDirectory,
                   "keep saves, the activity log and the publisher's state in DIR")
        ->type_name("DIR")
        ->check([](const std::string& dir) { return dir.empty() ? std::string("empty directory") : ""; });
    app.add_option("--cohort", boot.cohort,
                   "take remote values from this cohort (full, defaults, short, ...)")
        ->type_name("NAME")
        ->check([](const std::string& name) { return game::CheckCohortName(name); });
    app.add_option("--publisher-delay", boot.publisherDelay,
                   "the publisher layer reports ready after S seconds")
        ->type_name("S")
        ->check(CLI::Range(0.0, 3600.0));
    app.add_option_function<std::string>(
           "--consent",
           [&boot](const std::string& answer) {
               boot.consent =
                   answer == "yes" ? game::BootOptions::Consent::Yes : game::BootOptions::Consent::No;
           },
           "answer the first-launch consent dialog (the answer is saved, as a tap on it would)")
        ->type_name("yes|no")
        ->check(CLI::IsMember({"yes", "no"}));

    // Repeated --press texts gather here first; the option keeps a reference to this vector, so it
    // has to live until app.parse has run.
    std::vector<std::string> presses;
    app.add_option("--press", presses,
                   "press the screen START seconds after a tap would start the run, for DURATION seconds "
                   "(repeatable; 1:0.1 is a tap)")
        ->type_name("START:DURATION")
        ->check([](const std::string& text) {
            game::Press press;
            std::string error;
            return game::PressScript::Parse(text, press, error) ? std::string() : error;
        });

    // CallForHelp is itself derived from ParseError, so its handler must come first, or --help
    // would end with exit code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        help << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        errors << "knife-game: " << e.what() << "\n"
               << "Run knife-game --help for the options.\n";
        return 2;
    }
    // The texts have passed the check above, which threw its parsed press away, so they are parsed
    // again here and kept in the order typed.
    for (const std::string& text : presses) {
        game::Press press;
        std::string error;
        if (game::PressScript::Parse(text, press, error)) out.presses.push_back(press);
    }
    return -1;
}
