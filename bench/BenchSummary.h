#pragma once
// What every benchmark program here does after Google Benchmark's own report: summary lines
// built from the median of repetitions (five unless --benchmark_repetitions says otherwise, the
// repetitions of different benchmarks interleaved), one ratio a line with its goal:
//
//   full rebuild / end-point edit, 400 points                   58.31   goal >= 10   met
//
// Times are per iteration, in seconds; a benchmark that did not run (filtered out, skipped)
// reads 0 and its lines are left out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench {

class Summary {
public:
    // Parses the command line (adding the default repetitions) and runs the registered benchmarks.
    Summary(int argc, char** argv, int repetitions = 5) {
        std::vector<char*> args(argv, argv + argc);
        std::string defaultRepetitions = "--benchmark_repetitions=" + std::to_string(repetitions);
        const bool given = std::any_of(args.begin(), args.end(), [](const char* a) {
            return std::strncmp(a, "--benchmark_repetitions", 23) == 0;
        });
        if (!given) args.push_back(defaultRepetitions.data());
        // Repetitions of the benchmarks of one program take turns, so a ratio survives the
        // machine's speed drifting during the run.
        std::string interleave = "--benchmark_enable_random_interleaving=true";
        const bool ordered = std::any_of(args.begin(), args.end(), [](const char* a) {
            return std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0;
        });
        if (!ordered) args.push_back(interleave.data());
        int count = static_cast<int>(args.size());
        args.push_back(nullptr);
        benchmark::Initialize(&count, args.data());
        benchmark::RunSpecifiedBenchmarks(&reporter_);
        std::printf("\n");
    }
    ~Summary() { benchmark::Shutdown(); }
    Summary(const Summary&) = delete;
    Summary& operator=(const Summary&) = delete;

    // Median seconds per iteration of a benchmark by its full name ("BM_Edit/400"), 0 if absent.
    double Seconds(const std::string& name) const {
        auto it = reporter_.runs.find(name);
        if (it != reporter_.runs.end() && !it->second.empty()) {
            std::vector<double> t = it->second;
            std::sort(t.begin(), t.end());
            const size_t n = t.size();
            return n % 2 ? t[n / 2] : 0.5 * (t[n / 2 - 1] + t[n / 2]);
        }
        auto m = reporter_.medians.find(name);
        return m != reporter_.medians.end() ? m->second : 0.0;
    }
    bool Has(const std::string& name) const { return Seconds(name) > 0.0; }
    // Median over the repetitions of one of a benchmark's counters, 0 if absent.
    double Counter(const std::string& name, const std::string& counter) const {
        auto it = reporter_.counters.find(name + "|" + counter);
        if (it == reporter_.counters.end() || it->second.empty()) return 0.0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
    }

    // numerator / denominator against a goal: atLeast true for "goal >= bound".
    void Ratio(const std::string& label, const std::string& numerator, const std::string& denominator,
               bool atLeast, double bound) const {
        if (!Has(numerator) || !Has(denominator)) return;
        PrintRatio(label, Seconds(numerator) / Seconds(denominator), atLeast, bound);
    }
    static void PrintRatio(const std::string& label, double value, bool atLeast, double bound) {
        const bool met = atLeast ? value >= bound : value <= bound;
        std::printf("%-62s %9.2f   goal %s %g   %s\n", label.c_str(), value, atLeast ? ">=" : "<=", bound,
                    met ? "met" : "MISSED");
    }
    // numerator / denominator kept for reference, without a goal.
    void RatioFigure(const std::string& label, const std::string& numerator,
                     const std::string& denominator) const {
        if (Has(numerator) && Has(denominator))
            PrintFigure(label, Seconds(numerator) / Seconds(denominator), "x");
    }
    // A figure without a goal (a cost, a ratio kept for reference).
    static void PrintFigure(const std::string& label, double value, const char* unit) {
        std::printf("%-62s %9.2f %s\n", label.c_str(), value, unit);
    }
    void Figure(const std::string& label, const std::string& name, double scale, const char* unit) const {
        if (Has(name)) PrintFigure(label, Seconds(name) * scale, unit);
    }

private:
    struct Collector : benchmark::ConsoleReporter {
        std::map<std::string, std::vector<double>> runs;      // seconds per iteration, per repetition
        std::map<std::string, double> medians;                // when only aggregates are reported
        std::map<std::string, std::vector<double>> counters;  // "name|counter", per repetition
        void ReportRuns(const std::vector<Run>& list) override {
            for (const Run& r : list) {
                if (r.error_occurred) continue;
                const double seconds =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
                if (r.run_type == Run::RT_Iteration) {
                    runs[r.run_name.str()].push_back(seconds);
                    for (const auto& [key, value] : r.counters)
                        counters[r.run_name.str() + "|" + key].push_back(value.value);
                } else if (r.aggregate_name == "median")
                    medians[r.run_name.str()] = seconds;
            }
            ConsoleReporter::ReportRuns(list);
        }
    };
    Collector reporter_;
};

}  // namespace bench
