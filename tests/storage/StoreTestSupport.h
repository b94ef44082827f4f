/*
 * Gives storage tests a private folder and a view of a save file from outside the store under
 * test. The fixture creates the folder in SetUp and deletes it in TearDown, and Path builds names
 * inside it. ReadFile opens its own SQLite connection, so it reports committed data, not values
 * still waiting in a store's memory.
 */
#pragma once
// A fresh temporary folder per test for save files.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace storage_test {

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp fills in the X characters in place.
        char pattern[] = "/tmp/knife-store-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    std::string dir_;
};

// What a separate connection sees in the file: integrity verdict and one key's value.
struct FileView {
    std::string integrity;
    bool found = false;
    long long number = 0;
    std::string text;
};
inline FileView ReadFile(const std::string& path, const std::string& key) {
    FileView view;
    sqlite3* db = nullptr;
    // No create flag, so looking at a missing file does not bring it into being.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        view.integrity = "cannot open";
        sqlite3_close(db);
        return view;
    }
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    if (s && sqlite3_step(s) == SQLITE_ROW)
        view.integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &s, nullptr);
    // Without a kv table the prepare leaves s null, and found stays false.
    if (s) {
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) {
            view.found = true;
            view.number = sqlite3_column_int64(s, 0);
            if (const unsigned char* t = sqlite3_column_text(s, 0))
                view.text = reinterpret_cast<const char*>(t);
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return view;
}

}  // namespace storage_test
