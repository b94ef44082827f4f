// The save store: reads and writes per second of the in-memory mirror (against a plain hash map
// in the same run) and the cost of one durable flush.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchSummary.h"
#include "engine/storage/KeyValueStore.h"

using namespace engine;

namespace {
constexpr int kKeys = 64;

// A store in its own temporary directory, filled with 64 integer keys. The key strings are built
// once here, so the timed loops do not pay for formatting them.
struct TempStore {
    std::string dir;
    KeyValueStore store;
    std::vector<std::string> keys;
    TempStore() {
        // mkdtemp writes the generated name over the X's, so this has to be a writable array and
        // not a string literal.
        char pattern[] = "/tmp/knife-bench-XXXXXX";
        dir = mkdtemp(pattern);
        store.Open(dir + "/prefs.db");
        for (int i = 0; i < kKeys; ++i) {
            keys.push_back("key" + std::to_string(i));
            store.SetInt(keys.back(), i);
        }
        // Writes out the initial keys now, so that BM_FlushOneKey has only its own change to
        // flush.
        store.Flush();
    }
    ~TempStore() {
        // Close the store before its directory is deleted. The error_code overload keeps a failed
        // removal from throwing out of the destructor.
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
        // The index wraps after 64 keys and each of them is in the map, so the iterator can be
        // dereferenced without a check.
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
        // The value grows with i: key3 gets 3, then 67, then 131. Nothing is flushed inside the
        // loop.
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
        // A new value each time, so every flush has a change to write.
        t.store.SetInt("counter", ++i);
        t.store.Flush();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlushOneKey)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    bench::Summary s(argc, argv);
    s.RatioFigure("mirror read / plain hash map read", "BM_MirrorRead", "BM_PlainMapRead");
    // A rate needs a measured time, so it is printed only if that benchmark ran. A read of 50 ns
    // gives 1e-6 / 5e-8 = 20 million per second.
    if (s.Has("BM_MirrorRead"))
        bench::Summary::PrintFigure("mirror reads", 1e-6 / s.Seconds("BM_MirrorRead"), "million/s");
    if (s.Has("BM_MirrorWrite"))
        bench::Summary::PrintFigure("mirror writes", 1e-6 / s.Seconds("BM_MirrorWrite"), "million/s");
    s.Figure("one durable flush", "BM_FlushOneKey", 1e6, "us");
    return 0;
}
