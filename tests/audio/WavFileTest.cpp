// WAVE decoding and encoding.
#include <gtest/gtest.h>

#include <cstring>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// A WAVE file with one fmt chunk (format, channels, rate, bits) and one data chunk.
std::vector<uint8_t> Wave(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                          const std::vector<uint8_t>& data) {
    // Encoding a clip with no samples yields a complete header with the channel count and rate
    // filled in, so only the fields that depend on the sample format need patching by offset
    // below.
    PcmData empty;
    empty.channels = channels;
    empty.sampleRate = static_cast<int>(rate);
    std::vector<uint8_t> b = WavFile::Encode(empty);
    // Only the low byte of the format tag (offset 20) and of the bit depth (offset 34) is
    // replaced, so both arguments must stay below 256.
    b[20] = static_cast<uint8_t>(format);
    b[34] = static_cast<uint8_t>(bits);
    // Byte rate and block alignment agree with the sample size, as a real file's do.
    const uint32_t block = channels * bits / 8, byteRate = rate * block;
    // WAVE numbers are stored low byte first. Mono 24-bit at 8000 Hz has a 3-byte block and a byte
    // rate of 24000 (0x5DC0), written as C0 5D 00 00.
    for (int i = 0; i < 4; ++i)
        b[28 + i] = static_cast<uint8_t>(byteRate >> (8 * i));
    b[32] = static_cast<uint8_t>(block);
    b[33] = static_cast<uint8_t>(block >> 8);
    // Cuts the header right after the "data" tag, dropping the empty clip's zero length so that
    // the real length and the bytes can follow.
    b.resize(40);
    uint32_t n = static_cast<uint32_t>(data.size());
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(n >> (8 * i)));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}
}  // namespace

TEST(WavFileTest, RoundTripAndOtherSampleFormats) {
    PcmData pcm;
    pcm.channels = 2;
    pcm.sampleRate = 22050;
    // Both ends of the 16-bit range are included, so a scaling or sign error shows. Six
    // interleaved values in two channels make the three frames expected below.
    pcm.samples = {0, 1, -1, 32767, -32768, 1234};
    PcmData back;
    std::string error;
    ASSERT_TRUE(WavFile::Decode(WavFile::Encode(pcm), back, error));
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.sampleRate, 22050);
    EXPECT_EQ(back.samples, pcm.samples);
    EXPECT_EQ(back.frames(), 3u);

    struct Case {
        const char* name;
        uint16_t format, bits;
        std::vector<uint8_t> data;
        std::vector<int16_t> samples;
    };
    // One value inside the -1 to 1 range of float samples and one beyond it: 0.5 x 32767 is cut to
    // 16383, while 2.0 must stop at 32767 instead of wrapping.
    float half = 0.5f, over = 2.0f;
    std::vector<uint8_t> floats(8);
    std::memcpy(floats.data(), &half, 4);
    std::memcpy(floats.data() + 4, &over, 4);
    // Unsigned 8-bit samples are centred on 128, so 255 gives 127/128 x 32767 = 32511. The 24-bit
    // bytes FF 34 12 read as 0x1234FF, and dropping the low byte leaves 0x1234.
    const Case cases[] = {
        {"8-bit unsigned", 1, 8, {128, 255, 0}, {0, 32511, -32768}},  // through SDL's float converter
        {"24-bit keeps the top bits", 1, 24, {0xFF, 0x34, 0x12}, {0x1234}},
        {"float clamps", 3, 32, floats, {16383, 32767}},
        {"mu-law (G.711)", 7, 8, {0x80, 0x00, 0xFF}, {32124, -32124, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcmData out;
        ASSERT_TRUE(WavFile::Decode(Wave(c.format, 1, 8000, c.bits, c.data), out, error)) << error;
        EXPECT_EQ(out.samples, c.samples);
    }
}

TEST(WavFileTest, BadFilesAreReportedWithTheirName) {
    std::string error;
    PcmData out;
    EXPECT_FALSE(WavFile::Decode({'R', 'I', 'F', 'F'}, out, error));
    // Searching backwards from position 0 can match only at the start, so the detail after this
    // prefix is free to vary.
    EXPECT_EQ(error.rfind("not a WAVE file SDL can read", 0), 0u) << error;
    EXPECT_FALSE(WavFile::Decode(Wave(2, 1, 8000, 4, {1, 2}), out, error));  // ADPCM without its block layout
    EXPECT_FALSE(error.empty());

    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/jump.wav"), nullptr);
    EXPECT_TRUE(log.Contains("/nonexistent/jump.wav"));
    // Bytes in memory have no path, so the name passed in is what identifies the clip in the log.
    EXPECT_EQ(AudioClip::FromWavBytes("jump", {1, 2, 3}), nullptr);
    EXPECT_TRUE(log.Contains("Audio clip 'jump': not a WAVE file SDL can read"));
}

TEST(WavFileTest, ClipsLoadAsAssetsByResourcePath) {
    std::string root = ::testing::TempDir() + "/clip_assets";
    std::filesystem::create_directories(root + "/sounds");
    PcmData pcm;
    pcm.sampleRate = 22050;
    // 11025 samples at 22050 per second in one channel last the half second checked below.
    pcm.samples.assign(11025, 100);
    ASSERT_TRUE(WavFile::Write(root + "/sounds/coin.wav", pcm));
    Assets::SetRoot(root);
    auto clip = Assets::Load<AudioClip>("sounds/coin");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "coin");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(Assets::Load<AudioClip>("sounds/coin"), clip);  // cached
    LogCapture log;
    EXPECT_EQ(Assets::Load<AudioClip>("sounds/none"), nullptr);
    EXPECT_TRUE(log.Contains("assets/sounds/none.wav: file not found"));
    // The root and the cache are shared by the whole process, so both are put back for the tests
    // that run afterwards.
    Assets::ClearCache();
    Assets::SetRoot("");
}
