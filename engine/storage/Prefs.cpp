#include "engine/storage/Prefs.h"

#include <cstdlib>

namespace engine {
namespace {
std::string g_saveDirectory;
bool g_opened = false;
}  // namespace

KeyValueStore& Prefs::Store() {
    KeyValueStore& store = KeyValueStore::Shared();
    // Opened once per save path; a store that fell back to memory is not retried on every read.
    if (!g_opened) {
        store.Open(SavePath());
        g_opened = true;
    }
    return store;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
bool Prefs::Save() {
    // Nothing was read or written yet: no file to open just to flush nothing.
    if (!g_opened) return true;
    return KeyValueStore::Shared().Flush();
}

void Prefs::SetSaveDirectory(const std::string& directory) {
    if (g_opened) KeyValueStore::Shared().Close();
    g_opened = false;
    g_saveDirectory = directory;
}

std::string Prefs::SaveDirectory() {
    if (!g_saveDirectory.empty()) return g_saveDirectory;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/knife-game";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/knife-game";
    return ".knife-game";
}

std::string Prefs::SavePath() {
    return SaveDirectory() + "/prefs.db";
}

}  // namespace engine
