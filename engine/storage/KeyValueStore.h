#pragma once
// The persistent key-value store saves live in (level number, money, scores, settings), on
// SQLite. Reads come from an in-memory mirror of every key, so they cost a hash lookup; writes
// change the mirror at once (later reads see them) and mark the key dirty. Flush writes every
// dirty key in one transaction; the database runs with a WAL journal and synchronous FULL, so a
// flush that returned true survives a crash or power loss. Closing (and destroying) the store
// flushes: that is the orderly exit.
//
// A key holds one value of one type: setting a string on an int key replaces it, and reading a
// key as the other type gives the default.
//
// Opening a file that is not a database, or one that fails PRAGMA integrity_check, moves it
// aside as "<file>.corrupt-<UTC yyyymmdd-hhmmss>" (with its -wal and -shm files), logs that, and
// starts an empty database: the game goes on with defaults. When no database can be opened at
// all the store keeps working from memory only (and logs why).
//
// Main thread only. Runtime-independent: tests open stores on temporary paths.
#include <string>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;

namespace engine {

class KeyValueStore {
public:
    KeyValueStore() = default;  // memory only until Open
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Flushes and closes any open file, then opens (creating folders and the file as needed) and
    // loads every key. False when it fell back to memory only.
    bool Open(const std::string& path);
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the changes since the last flush in one transaction. True when they are on disk (or
    // there was nothing to write); on failure the changes stay pending and the log says why.
    bool Flush();
    bool dirty() const { return clearAll_ || !dirty_.empty(); }

    // The store behind Prefs (Prefs.h opens it at the save path on first use).
    static KeyValueStore& Shared();

private:
    struct Value {
        bool isString = false;
        int number = 0;
        std::string text;
    };
    bool OpenChecked(const std::string& path, std::string& problem, bool& damaged);
    void MoveAside(const std::string& problem);

    std::unordered_map<std::string, Value> mirror_;
    std::unordered_set<std::string> dirty_;
    bool clearAll_ = false;
    sqlite3* db_ = nullptr;
    std::string path_;
};

}  // namespace engine
