// The save store: reads and writes per second of the in-memory mirror (against a plain hash map
// in the same run) and the cost of one durable flush.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/storage/KeyValueStore.h"

using namespace engine;

namespace {
constexpr int kKeys = 64;

struct TempStore {
    std::string dir;
    KeyValueStore store;
    std::vector<std::string> keys;
    TempStore() {
        char pattern[] = "/tmp/knife-bench-XXXXXX";
        dir = mkdtemp(pattern);
        store.Open(dir + "/prefs.db");
        for (int i = 0; i < kKeys; ++i) {
            keys.push_back("key" + std::to_string(i));
            store.SetInt(keys.back(), i);
        }
        store.Flush();
    }
    ~TempStore() {
        store.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_PlainMapRead(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) {
        keys.push_back("key" + std::to_string(i));
        map[keys.back()] = i;
    }
    size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(keys[i++ % kKeys]);
        benchmark::DoNotOptimize(it->second);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainMapRead);

void BM_MirrorRead(benchmark::State& state) {
    TempStore t;
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(t.store.GetInt(t.keys[i++ % kKeys]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MirrorRead);

void BM_MirrorWrite(benchmark::State& state) {
    TempStore t;
    size_t i = 0;
    for (auto _ : state) {
        t.store.SetInt(t.keys[i % kKeys], static_cast<int>(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MirrorWrite);

// One changed key written in its own transaction, fsync included.
void BM_FlushOneKey(benchmark::State& state) {
    TempStore t;
    int i = 0;
    for (auto _ : state) {
        t.store.SetInt("counter", ++i);
        t.store.Flush();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlushOneKey)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Collector : benchmark::ConsoleReporter {
        double plain = 0, read = 0, write = 0, flush = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (auto& r : runs) {
                double ns = r.GetAdjustedRealTime();
                if (r.time_unit == benchmark::kMicrosecond) ns *= 1000.0;
                if (r.benchmark_name() == "BM_PlainMapRead") plain = ns;
                if (r.benchmark_name() == "BM_MirrorRead") read = ns;
                if (r.benchmark_name() == "BM_MirrorWrite") write = ns;
                if (r.benchmark_name() == "BM_FlushOneKey") flush = ns;
            }
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.plain > 0 && reporter.read > 0 && reporter.write > 0 && reporter.flush > 0) {
        std::printf("mirror reads: %.1f million/s (%.2f x a plain hash map read)\n", 1e3 / reporter.read,
                    reporter.read / reporter.plain);
        std::printf("mirror writes: %.1f million/s\n", 1e3 / reporter.write);
        std::printf("one flush: %.1f us (%.0f flushes/s)\n", reporter.flush / 1e3, 1e9 / reporter.flush);
    }
    benchmark::Shutdown();
    return 0;
}
