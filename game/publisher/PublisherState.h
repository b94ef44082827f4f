#pragma once
// What the offline publisher layer keeps across runs, in its own small JSON file in the save
// directory (publisher.json). Saved by writing a temporary file and renaming it over the old
// one, so an interrupted save never leaves a half-written file. A missing file starts fresh; an
// unreadable one is logged and starts fresh.
#include <string>

namespace game {

struct PublisherState {
    int sessions = 0;         // runs started, numbering the analytics sessions
    int successfulGames = 0;  // games reported finished with the level complete
    int gameCount = 0;        // games reported finished, either way
    int currentLevel = 0;     // level number of the last game reported
    int consent = 0;          // 0 not asked yet, 1 accepted, 2 declined
    int rewardedWatched = 0;  // rewarded videos watched to the end

    // Adds one to a counter read from the file; a counter already at the largest int stays there
    // (a damaged or hand-edited file must not make it wrap to negative).
    static void Count(int& counter);

    // Empty path: nothing is read and Save does nothing.
    void Load(const std::string& path);
    void Save() const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace game
