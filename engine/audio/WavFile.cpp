/*
 * Converts between WAVE bytes in memory and interleaved 16-bit samples. Decode lets SDL parse the
 * bytes, runs SDL's converter over a scratch buffer and copies whole frames into the result.
 * Encode works without SDL, building a 44-byte header and then the samples in little-endian order,
 * and Write puts that block on disk. No state is kept between calls.
 */
#include "engine/audio/WavFile.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
// Least significant byte first whatever the host's byte order, as RIFF requires: 0x12345678 is
// stored as 78 56 34 12.
void Put32(std::vector<uint8_t>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& o, uint16_t v) {
    o.push_back(static_cast<uint8_t>(v));
    o.push_back(static_cast<uint8_t>(v >> 8));
}
constexpr uint16_t kFormatPcm = 1;
}  // namespace

bool WavFile::Decode(const std::vector<uint8_t>& b, PcmData& out, std::string& error) {
    // SDL reads every WAVE flavour (integer and float PCM of any width, ADPCM, A-law, mu-law);
    // its converter brings the samples to 16 bits, keeping channels and rate.
    SDL_RWops* rw = SDL_RWFromConstMem(b.data(), static_cast<int>(b.size()));
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw itself, even when loading fails. After a successful load, buffer
    // belongs to SDL and must go back through SDL_FreeWAV.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length)) {
        error = std::string("not a WAVE file SDL can read: ") + SDL_GetError();
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                          wavFormat.channels, wavFormat.freq) < 0) {
        error = std::string("unsupported sample format: ") + SDL_GetError();
        SDL_FreeWAV(buffer);
        return false;
    }
    // The conversion runs in place and can grow the data, so SDL needs length * len_mult bytes;
    // going from 8 to 16 bits doubles them.
    std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("cannot convert the samples: ") + SDL_GetError();
        return false;
    }
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    size_t count = bytes / 2;
    // Drops a trailing partial frame: 10 bytes of stereo give 5 samples, of which 4 are kept.
    count -= count % wavFormat.channels;
    out.channels = wavFormat.channels;
    out.sampleRate = wavFormat.freq;
    out.samples.resize(count);
    std::memcpy(out.samples.data(), work.data(), count * 2);
    return true;
}

std::vector<uint8_t> WavFile::Encode(const PcmData& pcm) {
    std::vector<uint8_t> o;
    uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    o.reserve(44 + dataBytes);
    // Four-character chunk tags.
    auto tag = [&o](const char* t) {
        for (int i = 0; i < 4; ++i)
            o.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size excludes its own tag and size field, hence 44 - 8 = 36 plus the samples.
    Put32(o, 36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    Put32(o, 16);
    Put16(o, kFormatPcm);
    Put16(o, static_cast<uint16_t>(pcm.channels));
    Put32(o, static_cast<uint32_t>(pcm.sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(o, static_cast<uint32_t>(pcm.sampleRate * pcm.channels * 2));
    Put16(o, static_cast<uint16_t>(pcm.channels * 2));
    Put16(o, 16);
    tag("data");
    Put32(o, dataBytes);
    for (int16_t s : pcm.samples)
        Put16(o, static_cast<uint16_t>(s));
    return o;
}

bool WavFile::Write(const std::string& path, const PcmData& pcm) {
    std::vector<uint8_t> bytes = Encode(pcm);
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace engine
