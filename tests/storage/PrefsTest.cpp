// The facade the game calls: where the file lives, and flushing on pause and quit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "StoreTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsAutoSave.h"

using namespace engine;
using namespace storage_test;

namespace {
class PrefsTest : public TempDirTest {
protected:
    void TearDown() override {
        // Switching directories flushes the open store, so this comes before the folder is
        // deleted.
        Prefs::SetSaveDirectory("");
        TempDirTest::TearDown();
    }
};

TEST_F(PrefsTest, SaveDirectoryComesFromTheOptionThenXdgThenHome) {
    // Both variables are set at first, so the result shows that XDG_DATA_HOME wins over HOME.
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Prefs::SaveDirectory(), "/xdg/data/knife-game");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::SaveDirectory(), "/home/player/.local/share/knife-game");
    Prefs::SetSaveDirectory(dir_);
    EXPECT_EQ(Prefs::SavePath(), dir_ + "/prefs.db");
}

TEST_F(PrefsTest, FacadeWritesThroughToTheSaveFile) {
    // The folder does not exist yet; the successful Save below depends on it being created.
    Prefs::SetSaveDirectory(dir_ + "/saves");
    Prefs::SetInt("levelNumber", 3);
    Prefs::SetString("ScoreInProgressKey", "1500");
    EXPECT_EQ(Prefs::GetInt("levelNumber"), 3);
    EXPECT_TRUE(Prefs::HasKey("ScoreInProgressKey"));
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(ReadFile(dir_ + "/saves/prefs.db", "ScoreInProgressKey").text, "1500");
    // Left unflushed on purpose, so only the directory switch can carry the deletion into the old
    // file.
    Prefs::DeleteKey("ScoreInProgressKey");
    // Moving the save directory flushes the old file before switching.
    Prefs::SetSaveDirectory(dir_ + "/other");
    EXPECT_FALSE(ReadFile(dir_ + "/saves/prefs.db", "ScoreInProgressKey").found);
    // The new directory has its own empty store; values are not carried over from the old one.
    EXPECT_FALSE(Prefs::HasKey("levelNumber"));
}

TEST_F(PrefsTest, PauseAndQuitFlush) {
    Prefs::SetSaveDirectory(dir_);
    Runtime rt;
    PrefsAutoSave::Install();
    // A second Install must not add another object, hence the count of 1.
    PrefsAutoSave::Install();
    EXPECT_EQ(rt.FindObjectsOfType<PrefsAutoSave>(true).size(), 1u);
    Prefs::SetInt("money", 10);
    rt.SendApplicationPause(true);
    EXPECT_EQ(ReadFile(dir_ + "/prefs.db", "money").number, 10);
    Prefs::SetInt("money", 20);
    // Resuming does not flush: the file keeps 10 while memory already holds 20, until quit writes
    // it.
    rt.SendApplicationPause(false);
    EXPECT_EQ(ReadFile(dir_ + "/prefs.db", "money").number, 10);
    rt.SendApplicationQuit();
    EXPECT_EQ(ReadFile(dir_ + "/prefs.db", "money").number, 20);
}

}  // namespace
