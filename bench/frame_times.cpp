// Frame times of the game as it is played: the built-in player runs levels 1, 2 and 3 headless
// on the virtual clock (each level from its start tap for kLevelFrames frames, the whole game
// scene with its interface, camera and effects), and the same game scene idles on its title
// screen for the same number of frames in the same process: the baseline. Every frame is timed
// by the runtime itself (the numbers knife-game --frame-times writes, RuntimeFrameTimes.h):
//   update     every Update, routines, scheduled calls and tweens;
//   physics    the fixed steps: FixedUpdate, the physics steps, contacts (rails, knife, shavings);
//   late       everything after all updates: line mesh rebuilds, camera framing, effects;
//   lines      the part of late that rebuilds the line meshes and loads them into their meshes
//              (rails, trunks being carved, growing shavings, the knife's ring), measured here;
//   interface  pointer events, layout and draw lists of the interface;
//   total      the whole frame.
// Each frame is one row of a CSV file (scene, level, frame, update_us, physics_us, late_us,
// lines_us, interface_us, total_us), by default bench_frame_times.csv in the working folder, or
// the file given as --frame-times=FILE. The summary prints p50, p90, p99 and the slowest frame of the total
// for the bot's levels and for the idle scene. Goal: p99 of the bot's frames within 2 ms on one core of this
// machine (a phone is four to five times slower; a frame there has 16.7 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/bot/PlayerBot.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/flow/GameBoot.h"

using namespace game;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kLevelFrames = 1800;  // 30 s of play a level: a level's sections at 12 units/s
constexpr double kDt = 1.0 / 60.0;

struct FrameRow {
    std::string scene;
    int level = 0;
    int frame = 0;
    double update = 0, physics = 0, late = 0, lines = 0, interface = 0, total = 0;  // microseconds
};

std::vector<FrameRow>& Rows() {
    static std::vector<FrameRow> rows;
    return rows;
}
std::string& CsvPath() {
    static std::string path = "bench_frame_times.csv";
    return path;
}

// The line meshes rebuild at the end of the late updates (execution order 1000): a component
// just before them and a hook just after them mark their share of the late time.
struct Marks {
    Clock::time_point linesStart, lateDone;
};
Marks g_marks;

class LinesStartMark : public ComponentT<LinesStartMark> {
public:
    static constexpr int kExecutionOrder = 999;
    void LateUpdate() override { g_marks.linesStart = Clock::now(); }
};

double Us(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// Set when a game could not start: its frames would time an empty scene, so nothing is reported.
std::string g_failure;

// One game in its own runtime and saves: the bot plays `level`, or nobody touches the title screen.
// False (and g_failure says why) when the game scene cannot be loaded.
bool PlayScene(const std::string& scene, int level, bool bot) {
    const auto saves =
        std::filesystem::temp_directory_path() /
        ("knife-bench-" + scene + "-" + std::to_string(level) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    {
        // Each game starts as a fresh process would: the remote values load again.
        RemoteConfigLoader::ResetRecords();
        Runtime rt;
        BootOptions boot;
        boot.level = level;
        boot.saveDirectory = saves.string();
        boot.consent = BootOptions::Consent::Yes;
        BootGame(boot);
        if (!StartGame()) {
            g_failure = "the game scene cannot be loaded (level " + std::to_string(level) + ")";
            std::filesystem::remove_all(saves);
            return false;
        }
        if (bot) PlayerBot::Install();
        GameObject* marker = GameObject::Create("FrameMarks");
        DontDestroyOnLoad(marker);
        marker->AddComponent<LinesStartMark>();
        rt.AddHook(
            Phase::LateUpdate, [] { g_marks.lateDone = Clock::now(); }, INT_MIN);
        for (int f = 1; f <= kLevelFrames; ++f) {
            g_marks.linesStart = {};
            rt.Step(kDt);
            const RuntimeFrameTimes& t = rt.lastFrameTimes();
            FrameRow row;
            row.scene = scene;
            row.level = level;
            row.frame = f;
            row.update = t.update;
            row.physics = t.fixed;
            row.late = t.late;
            row.lines =
                g_marks.linesStart == Clock::time_point{} ? 0.0 : Us(g_marks.linesStart, g_marks.lateDone);
            row.interface = t.interface;
            row.total = t.total;
            Rows().push_back(row);
        }
        if (Application::failed()) {
            g_failure = Application::failure();
            std::filesystem::remove_all(saves);
            return false;
        }
    }
    std::filesystem::remove_all(saves);
    return true;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

std::vector<double> Totals(const std::string& scene) {
    std::vector<double> out;
    for (const FrameRow& r : Rows())
        if (r.scene == scene) out.push_back(r.total);
    return out;
}

void BM_BotLevels1To3(benchmark::State& state) {
    for (auto _ : state)
        for (int level = 1; level <= 3; ++level)
            if (!PlayScene("bot", level, true)) {
                state.SkipWithError(g_failure.c_str());
                return;
            }
    const std::vector<double> t = Totals("bot");
    state.counters["p50_us"] = Percentile(t, 0.50);
    state.counters["p90_us"] = Percentile(t, 0.90);
    state.counters["p99_us"] = Percentile(t, 0.99);
    state.counters["max_us"] = t.empty() ? 0.0 : *std::max_element(t.begin(), t.end());
    state.counters["frames"] = static_cast<double>(t.size());
}
BENCHMARK(BM_BotLevels1To3)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IdleTitleScene(benchmark::State& state) {
    for (auto _ : state)
        if (!PlayScene("idle", 1, false)) {
            state.SkipWithError(g_failure.c_str());
            return;
        }
    const std::vector<double> t = Totals("idle");
    state.counters["p50_us"] = Percentile(t, 0.50);
    state.counters["p90_us"] = Percentile(t, 0.90);
    state.counters["p99_us"] = Percentile(t, 0.99);
    state.counters["max_us"] = t.empty() ? 0.0 : *std::max_element(t.begin(), t.end());
    state.counters["frames"] = static_cast<double>(t.size());
}
BENCHMARK(BM_IdleTitleScene)->Iterations(1)->Unit(benchmark::kMillisecond);

void WriteCsv() {
    std::ofstream out(CsvPath());
    out << "scene,level,frame,update_us,physics_us,late_us,lines_us,interface_us,total_us\n";
    char line[256];
    for (const FrameRow& r : Rows()) {
        std::snprintf(line, sizeof line, "%s,%d,%d,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f\n", r.scene.c_str(), r.level,
                      r.frame, r.update, r.physics, r.late, r.lines, r.interface, r.total);
        out << line;
    }
}

void PrintSummary() {
    std::printf("\nframe times (total, microseconds)        p50      p90      p99      max   frames\n");
    for (const char* scene : {"bot", "idle"}) {
        const std::vector<double> t = Totals(scene);
        if (t.empty()) continue;
        std::printf("  %-36s %8.0f %8.0f %8.0f %8.0f %8zu\n",
                    std::string(scene) == "bot" ? "bot, levels 1 to 3" : "idle title scene (baseline)",
                    Percentile(t, 0.5), Percentile(t, 0.9), Percentile(t, 0.99),
                    *std::max_element(t.begin(), t.end()), t.size());
    }
    const std::vector<double> bot = Totals("bot"), idle = Totals("idle");
    if (!bot.empty() && !idle.empty()) {
        const double p99 = Percentile(bot, 0.99);
        std::printf("  bot p99 / idle p99: %.2f; goal: bot p99 within 2000 us: %s\n",
                    p99 / Percentile(idle, 0.99), p99 <= 2000.0 ? "met" : "not met");
    }
    std::printf("  per-frame rows: %s\n", CsvPath().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--frame-times=", 0) == 0)
            CsvPath() = a.substr(std::string("--frame-times=").size());
        else
            rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_failure.empty()) {
        std::fprintf(stderr, "bench_frame_times: %s; nothing measured\n", g_failure.c_str());
        return 1;
    }
    WriteCsv();
    PrintSummary();
    return 0;
}
