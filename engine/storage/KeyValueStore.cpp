/*
 * Keeps key-value data in an in-memory map and writes the changes to an SQLite table. Open
 * validates the file and loads its rows into mirror_; a damaged file is renamed and the open is
 * tried once more. Getters and setters touch only mirror_, while setters and deletes also record
 * what Flush has to write, in dirty_ and clearAll_. Flush turns that record into one transaction
 * and clears it only after the commit, so a failed flush can be repeated. Without a database the
 * map still serves reads and writes.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Runs a statement that returns nothing.
bool Exec(sqlite3* db, const char* sql, std::string& problem) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // SQLite may fail without giving a message, so the generic text for the code stands in. A
        // message it does give has to be released with sqlite3_free.
        problem = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Tells a broken file from passing trouble such as a lock or missing permission, because only
// damage makes Open move the file away. The low byte of an extended result code is its primary
// code: 267 & 0xFF is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Owns a prepared statement. A failed prepare leaves s null, which sqlite3_finalize accepts.
// Instances must go out of scope before sqlite3_close, which refuses to close a connection with
// unfinalized statements.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};
}  // namespace

KeyValueStore::~KeyValueStore() {
    Close();
}

KeyValueStore& KeyValueStore::Shared() {
    static KeyValueStore store;
    return store;
}

// Opens, checks and loads the file. On failure db_ may still hold a connection, which the caller
// must close; damaged tells it whether moving the file aside makes sense.
bool KeyValueStore::OpenChecked(const std::string& path, std::string& problem, bool& damaged) {
    damaged = false;
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        damaged = IsDamage(rc);
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    {
        // The enclosing block finalizes this statement before the switch to WAL, which SQLite does
        // not allow inside an open transaction.
        Statement check(db_, "PRAGMA integrity_check");
        if (!check) {
            problem = sqlite3_errmsg(db_);
            damaged = IsDamage(sqlite3_errcode(db_));
            return false;
        }
        rc = sqlite3_step(check.s);
        if (rc != SQLITE_ROW) {
            problem = sqlite3_errmsg(db_);
            damaged = IsDamage(rc) || IsDamage(sqlite3_extended_errcode(db_));
            return false;
        }
        // A sound database yields the single row "ok"; otherwise the first row describes a problem
        // and becomes the logged reason.
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
        if (!verdict || std::string(verdict) != "ok") {
            problem = verdict ? verdict : "no verdict";
            damaged = true;
            return false;
        }
    }
    // Durable commits: a flush that returned is in the WAL on disk.
    if (!Exec(db_, "PRAGMA journal_mode=WAL", problem) || !Exec(db_, "PRAGMA synchronous=FULL", problem) ||
        !Exec(db_, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)", problem)) {
        damaged = IsDamage(sqlite3_errcode(db_));
        return false;
    }
    Statement all(db_, "SELECT key, value FROM kv");
    if (!all) {
        problem = sqlite3_errmsg(db_);
        damaged = IsDamage(sqlite3_errcode(db_));
        return false;
    }
    mirror_.clear();
    while ((rc = sqlite3_step(all.s)) == SQLITE_ROW) {
        // The store only ever writes a text key with an int or a text: any other row means the file
        // was damaged or written by something else, and is treated like a damaged file.
        const int keyType = sqlite3_column_type(all.s, 0);
        const int valueType = sqlite3_column_type(all.s, 1);
        // Read as 64 bits so that the range test comes before the cast to int: a stored 3000000000
        // is rejected rather than truncated. Text rows use 0, which passes the test.
        const sqlite3_int64 number = valueType == SQLITE_INTEGER ? sqlite3_column_int64(all.s, 1) : 0;
        if (keyType != SQLITE_TEXT || (valueType != SQLITE_INTEGER && valueType != SQLITE_TEXT) ||
            number < INT_MIN || number > INT_MAX) {
            problem =
                keyType != SQLITE_TEXT ? "a row without a text key" : "a row with a value of another kind";
            damaged = true;
            mirror_.clear();
            return false;
        }
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(all.s, 0));
        Value v;
        if (valueType == SQLITE_INTEGER) {
            v.number = static_cast<int>(number);
        } else {
            v.isString = true;
            const unsigned char* text = sqlite3_column_text(all.s, 1);
            v.text = text ? reinterpret_cast<const char*>(text) : "";
        }
        mirror_[key] = std::move(v);
    }
    // Any end other than SQLITE_DONE means the rows were read only in part, so the partial mirror
    // is dropped.
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db_);
        damaged = IsDamage(rc);
        mirror_.clear();
        return false;
    }
    return true;
}

// Call only after the connection is closed, since the files are renamed underneath it.
void KeyValueStore::MoveAside(const std::string& problem) {
    std::string stamp = UtcStamp();
    std::string target = path_ + ".corrupt-" + stamp;
    std::error_code ec;
    // Stamps have one-second resolution. If the name is taken, the suffixes -2, -3 and so on are
    // tried.
    for (int n = 2; fs::exists(target, ec); ++n)
        target = path_ + ".corrupt-" + stamp + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    // SQLite finds these files by the database's name, so they must follow the rename and not be
    // left beside the new database.
    for (const char* side : {"-wal", "-shm"})
        if (fs::exists(path_ + side, ec)) fs::rename(path_ + side, target + side, ec);
    Log::Error("Save file ", path_, " is damaged (", problem, "); moved it to ", target,
               " and starting from defaults");
}

bool KeyValueStore::Open(const std::string& path) {
    // Has to come first: it flushes pending changes to the old file, and the lines below discard
    // that state.
    Close();
    path_ = path;
    mirror_.clear();
    dirty_.clear();
    clearAll_ = false;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string problem;
    bool damaged = false;
    if (OpenChecked(path, problem, damaged)) return true;
    // sqlite3_open_v2 usually hands back a connection even when it fails, so it is closed here
    // too.
    sqlite3_close(db_);
    db_ = nullptr;
    if (damaged) {
        MoveAside(problem);
        if (OpenChecked(path, problem, damaged)) return true;
        sqlite3_close(db_);
        db_ = nullptr;
    }
    mirror_.clear();
    Log::Error("Cannot open the save file ", path, " (", problem, "); saves stay in memory only");
    return false;
}

void KeyValueStore::Close() {
    if (!db_) return;
    // Flush needs db_, so it runs before the connection closes. The mirror is kept, and reads
    // still work after Close.
    Flush();
    sqlite3_close(db_);
    db_ = nullptr;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = mirror_.find(key);
    return it == mirror_.end() || it->second.isString ? defaultValue : it->second.number;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = mirror_.find(key);
    return it == mirror_.end() || !it->second.isString ? defaultValue : it->second.text;
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return mirror_.count(key) > 0;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    // Creates the entry or reuses one of either type. Setting a key three times between flushes
    // leaves one dirty entry, and only the last value is written.
    Value& v = mirror_[key];
    v.isString = false;
    v.number = value;
    v.text.clear();
    dirty_.insert(key);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Value& v = mirror_[key];
    v.isString = true;
    v.number = 0;
    v.text = value;
    dirty_.insert(key);
}

void KeyValueStore::DeleteKey(const std::string& key) {
    // Deleting an absent key leaves nothing to flush. For a present one, the dirty mark without a
    // mirror entry is what tells Flush to delete the row.
    if (mirror_.erase(key)) dirty_.insert(key);
}

void KeyValueStore::DeleteAll() {
    mirror_.clear();
    // Earlier changes are covered by the full delete; keys set afterwards become dirty again.
    dirty_.clear();
    clearAll_ = true;
}

bool KeyValueStore::Flush() {
    if (!dirty()) return true;
    if (!db_) return false;
    std::string problem;
    // IMMEDIATE takes the write lock at the start, so a competing writer is met here, before any
    // row has changed.
    if (!Exec(db_, "BEGIN IMMEDIATE", problem)) {
        Log::Error("Cannot save to ", path_, ": ", problem);
        return false;
    }
    bool ok = true;
    // Must precede the inserts, or it would erase values set after DeleteAll.
    if (clearAll_) ok = Exec(db_, "DELETE FROM kv", problem);
    Statement put(db_, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)");
    Statement remove(db_, "DELETE FROM kv WHERE key = ?1");
    if (ok && (!put || !remove)) {
        ok = false;
        problem = sqlite3_errmsg(db_);
    }
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto found = mirror_.find(key);
        sqlite3_stmt* s = found == mirror_.end() ? remove.s : put.s;
        // A statement that has been stepped must be reset before new values can be bound.
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (found != mirror_.end()) {
            if (found->second.isString)
                sqlite3_bind_text(s, 2, found->second.text.data(),
                                  static_cast<int>(found->second.text.size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(s, 2, found->second.number);
        }
        if (sqlite3_step(s) != SQLITE_DONE) {
            ok = false;
            problem = sqlite3_errmsg(db_);
        }
    }
    if (ok) ok = Exec(db_, "COMMIT", problem);
    if (!ok) {
        // Keeps an error from ROLLBACK from replacing the one that caused it. dirty_ and clearAll_
        // stay as they were for the next attempt.
        std::string ignored;
        Exec(db_, "ROLLBACK", ignored);
        Log::Error("Cannot save to ", path_, ": ", problem);
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace engine
