/*
 * Collects key and value-function pairs from static initialisers and turns them into one text line
 * on request. Add validates and stores an entry; Line sorts a copy, calls each function at that
 * moment and joins the results. The two built-in keys are registered here in the same way as those
 * of other subsystems.
 */
#include "game/flow/RunReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/time/Time.h"

namespace game {

namespace {
struct Entry {
    std::string key;
    int order;
    RunReport::Value value;
};

// Built on first use: registrations run from static initialisers in any order.
std::vector<Entry>& Entries() {
    // Allocated and never deleted, so the list remains usable while other statics are being
    // destroyed at exit.
    static std::vector<Entry>* entries = new std::vector<Entry>;
    return *entries;
}

bool ValidKey(const std::string& key) {
    if (key.empty()) return false;
    return std::none_of(key.begin(), key.end(), [](char c) { return c == '=' || c == ' ' || c == '\n'; });
}

// Frames run and game seconds simulated, of the current runtime (zeros without one).
[[maybe_unused]] const bool g_frames = RunReport::Add("frames", 0, [] {
    const unsigned long long frames = engine::Runtime::HasCurrent() ? engine::Time::frameCount() : 0;
    return std::optional(std::to_string(frames));
});
[[maybe_unused]] const bool g_simulated = RunReport::Add("simulated", 10, [] {
    return std::optional(
        RunReport::Fixed(engine::Runtime::HasCurrent() ? engine::Time::timeAsDouble() : 0.0, 3));
});
}  // namespace

bool RunReport::Add(const std::string& key, int order, Value value) {
    if (!ValidKey(key) || !value) return false;
    // Removing first keeps keys unique and lets the later registration win. A rejected call has
    // already returned, so it leaves an existing entry alone.
    Remove(key);
    Entries().push_back({key, order, std::move(value)});
    return true;
}

bool RunReport::Remove(const std::string& key) {
    auto& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; });
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
}

std::string RunReport::Line() {
    // Sorting and calling work on a copy, so a value function may itself call Add or Remove
    // without invalidating the loop.
    std::vector<Entry> sorted = Entries();
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.key < b.key;
    });
    std::string line;
    for (const Entry& e : sorted) {
        std::optional<std::string> value = e.value();
        if (!value) continue;
        std::string text = *value;
        for (char& c : text)
            if (c == ' ' || c == '\n' || c == '\t') c = '_';
        if (!line.empty()) line += ' ';
        line += e.key + "=" + text;
    }
    return line;
}

std::string RunReport::Fixed(double value, int decimals) {
    // NaN is the one value that differs from itself, which separates it from the infinities.
    if (!std::isfinite(value)) return value != value ? "nan" : (value > 0 ? "inf" : "-inf");
    char text[64];
    // Decimals are held to 0..9, and snprintf cuts a very long number to 63 characters.
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 9), value);
    return text;
}

}  // namespace game
