#pragma once
// RIFF WAVE files: decoding through SDL (whatever SDL reads: integer and float PCM, ADPCM,
// A-law, mu-law, any channel count) into 16-bit samples, and the 16-bit PCM encoding SDL lacks
// (the sound synthesis tool writes with it). Samples are interleaved by channel.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PcmData {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<int16_t> samples;  // frames * channels
    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

struct WavFile {
    // False with a reason in error when the bytes are not a WAVE file we can read.
    static bool Decode(const std::vector<uint8_t>& bytes, PcmData& out, std::string& error);
    static std::vector<uint8_t> Encode(const PcmData& pcm);
    static bool Write(const std::string& path, const PcmData& pcm);
};

}  // namespace engine
