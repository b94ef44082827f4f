// The save store: mirror reads, one value of one type per key, durable flushes, damaged files
// moved aside with defaults served.
#include <gtest/gtest.h>

#include <fstream>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

using namespace engine;
using namespace storage_test;

namespace {
class KeyValueStoreTest : public TempDirTest {};

TEST_F(KeyValueStoreTest, KeysHoldOneValueOfOneType) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(Path("prefs.db")));
    // Asking with a default returns it without storing it, as the HasKey check that follows
    // confirms.
    EXPECT_EQ(store.GetInt("money", 7), 7);
    EXPECT_FALSE(store.HasKey("money"));
    store.SetInt("money", 120);
    EXPECT_EQ(store.GetInt("money"), 120);  // before any flush
    // A read of the wrong type counts as a missing value: the stored 120 is not converted to text,
    // the caller's default comes back.
    EXPECT_EQ(store.GetString("money", "none"), "none");
    // Replaces the integer altogether, so from here the int read falls back to its default.
    store.SetString("money", "lots");
    EXPECT_EQ(store.GetInt("money", -1), -1);
    EXPECT_EQ(store.GetString("money"), "lots");
    store.DeleteKey("money");
    EXPECT_FALSE(store.HasKey("money"));
    EXPECT_EQ(store.GetString("absent"), "");
}

TEST_F(KeyValueStoreTest, FlushedValuesAreInTheFileAndCloseFlushes) {
    std::string path = Path("prefs.db");
    {
        // The inner scope ends the store's life with changes still unflushed, which makes the
        // destructor responsible for writing them.
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetInt("levelNumber", 4);
        store.SetString("ProgressSave", "{\"ProgressIndex\":1}");
        store.SetInt("gone", 1);
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.dirty());
        // ReadFile uses its own connection, so it sees what was committed and not the store's
        // memory.
        EXPECT_EQ(ReadFile(path, "levelNumber").number, 4);
        store.DeleteKey("gone");
        store.SetInt("levelNumber", 5);
        EXPECT_EQ(ReadFile(path, "levelNumber").number, 4);  // write-behind: not yet flushed
    }
    // The 5 and the deletion were never flushed explicitly; they reached the file when the store
    // went out of scope.
    EXPECT_EQ(ReadFile(path, "levelNumber").number, 5);
    EXPECT_FALSE(ReadFile(path, "gone").found);

    KeyValueStore again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetInt("levelNumber"), 5);
    EXPECT_EQ(again.GetString("ProgressSave"), "{\"ProgressIndex\":1}");
    EXPECT_FALSE(again.HasKey("gone"));
    // The order of the pending changes matters: the wipe must be applied before the new key, or
    // \"fresh\" would be lost with the rest.
    again.DeleteAll();
    again.SetInt("fresh", 1);
    again.Close();
    EXPECT_FALSE(ReadFile(path, "levelNumber").found);
    EXPECT_TRUE(ReadFile(path, "fresh").found);

    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    // WAL mode is recorded in the database file, so a new connection that never asked for it still
    // reports it.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// Writes a database with enough rows to span several pages, then damages it.
void MakeDamaged(const std::string& path, bool headerToo) {
    {
        // 400 values of 200 bytes come to some 80,000 bytes, about twenty pages of 4096, so the
        // offset used below falls well inside the file.
        KeyValueStore store;
        store.Open(path);
        for (int i = 0; i < 400; ++i)
            store.SetString("key" + std::to_string(i), std::string(200, 'x'));
        store.Close();
    }
    sqlite3* db = nullptr;  // fold the WAL into the main file so the damage lands in real pages
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // Offset 0 with 100 bytes overwrites exactly the SQLite file header. Otherwise writing starts
    // at 12304, 16 bytes into the fourth 4096-byte page, and ends at 15304, within that page,
    // leaving the header intact.
    f.seekp(headerToo ? 0 : 4096 * 3 + 16);
    std::string junk(headerToo ? 100 : 3000, '\x5a');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// A save file whose kv table was made by something else: no NOT NULL, any value, these rows.
std::function<void(const std::string&)> WithRows(std::string rows) {
    // Captures the rows by value, because the returned function runs long after the argument is
    // gone.
    return [rows](const std::string& p) {
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        // The valid levelNumber row comes first, so the test can tell whether one bad row condemns
        // the whole file or only itself.
        const std::string sql =
            "CREATE TABLE kv (key, value); INSERT INTO kv VALUES ('levelNumber', 4), " + rows;
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
}

TEST_F(KeyValueStoreTest, DamagedFilesAreMovedAsideAndDefaultsServed) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    std::vector<Case> cases = {
        {"not a database", [](const std::string& p) { std::ofstream(p) << std::string(8192, 'q'); }},
        {"damaged pages", [](const std::string& p) { MakeDamaged(p, false); }},
        {"damaged header", [](const std::string& p) { MakeDamaged(p, true); }},
        {"null key", WithRows("(NULL, 1)")},
        {"number key", WithRows("(7, 1)")},
        {"blob value", WithRows("('money', x'00ff')")},
        {"real value", WithRows("('money', 2.5)")},
        {"null value", WithRows("('money', NULL)")},
        {"integer past the int range", WithRows("('money', 4294967296)")},
    };
    for (auto& c : cases) {
        // Each case has its own file name because all of them share one folder, where the moved
        // files are counted by prefix.
        std::string path = Path(std::string(c.name) + ".db");
        c.spoil(path);
        LogCapture log;
        KeyValueStore store;
        // Damage does not make Open fail: the bad file is moved aside and a new one takes its
        // place.
        EXPECT_TRUE(store.Open(path)) << c.name;
        EXPECT_FALSE(store.HasKey("key1")) << c.name;
        // WithRows stored a readable 4 here, so getting 3 shows that nothing is salvaged from a
        // damaged file.
        EXPECT_EQ(store.GetInt("levelNumber", 3), 3) << c.name;
        // Asserted rather than expected, since the next line indexes the first error.
        ASSERT_EQ(log.Errors().size(), 1u) << c.name;
        EXPECT_NE(log.Errors()[0].find("is damaged"), std::string::npos) << log.Errors()[0];
        // Counts main files only; the -wal and -shm companions may be moved along with them and
        // are skipped.
        int movedAside = 0;
        for (auto& entry : std::filesystem::directory_iterator(dir_))
            if (entry.path().filename().string().rfind(std::string(c.name) + ".db.corrupt-", 0) == 0 &&
                entry.path().filename().string().find("-wal") == std::string::npos &&
                entry.path().filename().string().find("-shm") == std::string::npos)
                ++movedAside;
        EXPECT_EQ(movedAside, 1) << c.name;
        // The original path must be usable again: a new value is flushed and the file passes the
        // integrity check.
        store.SetInt("levelNumber", 1);
        EXPECT_TRUE(store.Flush()) << c.name;
        EXPECT_EQ(ReadFile(path, "levelNumber").integrity, "ok") << c.name;
    }
}

TEST_F(KeyValueStoreTest, UnopenableLocationKeepsWorkingFromMemory) {
    // A regular file stands where the path below needs a folder, so the database cannot be
    // created.
    std::ofstream(Path("file")) << "x";
    LogCapture log;
    KeyValueStore store;
    EXPECT_FALSE(store.Open(Path("file") + "/prefs.db"));
    EXPECT_EQ(log.Errors().size(), 1u);
    store.SetInt("money", 3);
    EXPECT_EQ(store.GetInt("money"), 3);
    // Reads and writes go on in memory, but Flush must report that nothing reached the disk.
    EXPECT_FALSE(store.Flush());
}

}  // namespace
