// Files the build makes (the synthesised sounds) come from the build folder, never from the
// source tree, and load by resource path like any asset.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

using namespace engine;
namespace fs = std::filesystem;

// Checks that sounds are found in two places: the authored asset root and the folder of files made
// by the build. The first test walks the real build folder and loads each WAV there by its
// resource path without the extension. The second points both roots at temporary folders and uses
// clip lengths to tell which file was picked. Both share the process-wide roots and cache of
// Assets, so they clear the cache when they are done.
TEST(GeneratedAssets, TheBuildsSoundsLoadFromTheBuildFolder) {
    const fs::path generated = Assets::GeneratedRoot();
    ASSERT_TRUE(fs::is_directory(generated / "sounds")) << generated;
    int sounds = 0;
    for (auto& entry : fs::directory_iterator(generated / "sounds")) {
        if (entry.path().extension() != ".wav") continue;
        const std::string path = "sounds/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        // An authored file of the same name would win, as the next test shows, so the location is
        // checked only where there is none.
        if (!fs::exists(fs::path(Assets::Root()) / (path + ".wav"))) {  // not a copy left by an old build
            EXPECT_EQ(Assets::FileFor(path, ".wav"), (generated / (path + ".wav")).string());
        }
        EXPECT_NE(Assets::Load<AudioClip>(path), nullptr);
        ++sounds;
    }
    // Without this count the test would pass on an empty folder, as the loop would have nothing to
    // check.
    EXPECT_GT(sounds, 10);
    // The build writes nothing under the source tree's asset root.
    EXPECT_NE(fs::path(Assets::Root()).lexically_normal(), generated.lexically_normal());
    // rfind with position 0 returns 0 only when the string starts with the root path, so this
    // rules out a build folder inside the asset root.
    EXPECT_NE(generated.string().rfind(Assets::Root(), 0), 0u);
    Assets::ClearCache();
}

TEST(GeneratedAssets, AnAuthoredFileWinsAndTheBuildFillsInTheRest) {
    const fs::path base = fs::path(::testing::TempDir()) / "generated_assets_test";
    fs::remove_all(base);
    fs::create_directories(base / "root" / "sounds");
    fs::create_directories(base / "made" / "sounds");
    PcmData tenth, half;
    // The lengths mark the files: 4410 samples last 0.1 s and 22050 last 0.5 s, which means 44100
    // samples per second. Both folders have a coin, so a length of 0.1 proves that the authored
    // one was taken.
    tenth.samples.assign(4410, 1);
    half.samples.assign(22050, 1);
    ASSERT_TRUE(WavFile::Write((base / "root" / "sounds" / "coin.wav").string(), tenth));
    ASSERT_TRUE(WavFile::Write((base / "made" / "sounds" / "coin.wav").string(), half));
    ASSERT_TRUE(WavFile::Write((base / "made" / "sounds" / "jump.wav").string(), half));
    Assets::SetRoot((base / "root").string());
    Assets::SetGeneratedRoot((base / "made").string());
    auto coin = Assets::Load<AudioClip>("sounds/coin");
    auto jump = Assets::Load<AudioClip>("sounds/jump");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(jump, nullptr);
    EXPECT_FLOAT_EQ(coin->length(), 0.1f);
    EXPECT_FLOAT_EQ(jump->length(), 0.5f);
    // The cache goes by resource path, so a clip left in it could be handed to a later test that
    // asks for "sounds/coin".
    Assets::ClearCache();
    Assets::SetGeneratedRoot("");
    Assets::SetRoot("");
    fs::remove_all(base);
}
