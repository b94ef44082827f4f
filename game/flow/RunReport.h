#pragma once
// The run's machine-readable report: the one line knife-game prints when it ends, as key=value
// pairs separated by single blanks, for scripts, tests and benchmarks to read:
//
//   frames=600 simulated=10.000 level=0 sections=9 distance=118.40
//
// Every subsystem adds its own keys where it lives, with one static registration in its .cpp
// (the game library is linked whole, so the registration always runs):
//
//   [[maybe_unused]] const bool g_reported = game::RunReport::Add("deaths", 50, [] {
//       return DeathCounter::main ? std::optional(std::to_string(DeathCounter::main->count))
//                                 : std::nullopt;
//   });
//
// The value function runs once, when the line is written after the last frame (the scene is
// still loaded). It returns the value as text, or nullopt when its subsystem has nothing to say
// in this run (its manager is absent): the key is then left out. Keys are written by `order`,
// then by name; the keys every run has come first:
//   frames 0, simulated 10, level 20, sections 30, distance 40,
// and later ones by the rank the README's table gives them (deaths 50, money 60, score 70,
// carved 80, spirals 90, hash 1000). A key must be one word without '=' or blanks; a value
// holding a blank has it replaced by '_', so the line always splits the same way.
#include <functional>
#include <optional>
#include <string>

namespace game {

class RunReport {
public:
    using Value = std::function<std::optional<std::string>()>;

    // Registers a key; a second registration of the same key replaces the first. Returns true so
    // it can initialise a static.
    static bool Add(const std::string& key, int order, Value value);
    static bool Remove(const std::string& key);

    // The report line, without a line break.
    static std::string Line();

    // Fixed-point text of a number: Fixed(118.4, 2) is "118.40".
    static std::string Fixed(double value, int decimals);
};

}  // namespace game
