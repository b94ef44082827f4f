#pragma once
// The game's saves, as a static facade over the shared KeyValueStore (see its header for the
// guarantees: mirror reads, write-behind, durable flushes, damaged files moved aside).
//
//   int level = Prefs::GetInt("levelNumber");     // 0 when absent
//   Prefs::SetInt("money", money + 10);           // seen by the next read at once
//   Prefs::SetString("ProgressSave", json); Prefs::Save();   // on disk when Save returns
//
// The file is <save directory>/prefs.db, opened on first use. The save directory is the one
// given to SetSaveDirectory (the game's --save-dir), else $XDG_DATA_HOME/knife-game, else
// ~/.local/share/knife-game. Changes are flushed by Save(), when the application goes to the
// background or quits (PrefsAutoSave), and at orderly exit.
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Flushes every change; true when it is on disk.
    static bool Save();

    // Takes effect on the next access: an open file is flushed and closed first.
    static void SetSaveDirectory(const std::string& directory);
    static std::string SaveDirectory();
    static std::string SavePath();
    // The shared store, opened at SavePath() if it is not open there yet.
    static KeyValueStore& Store();
};

}  // namespace engine
