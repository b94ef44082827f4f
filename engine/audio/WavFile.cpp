#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
void Put32(std::vector<uint8_t>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& o, uint16_t v) {
    o.push_back(static_cast<uint8_t>(v));
    o.push_back(static_cast<uint8_t>(v >> 8));
}
constexpr uint16_t kFormatPcm = 1, kFormatFloat = 3, kFormatExtensible = 0xFFFE;
}  // namespace

bool WavFile::Decode(const std::vector<uint8_t>& b, PcmData& out, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        uint32_t size = U32(&b[pos + 4]);
        const uint8_t* body = &b[pos + 8];
        size_t available = b.size() - (pos + 8);
        if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16 && available >= 16) {
            format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            bits = U16(body + 14);
            if (format == kFormatExtensible && size >= 26 && available >= 26) format = U16(body + 24);
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            data = body;
            dataSize = std::min<size_t>(size, available);  // tolerate a truncated last chunk
        }
        pos += 8 + size + (size & 1);
    }
    if (!data) {
        error = "no fmt or data chunk";
        return false;
    }
    bool intPcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floatPcm = format == kFormatFloat && bits == 32;
    if (channels == 0 || rate == 0 || (!intPcm && !floatPcm)) {
        error = "unsupported sample format (format " + std::to_string(format) + ", " + std::to_string(bits) +
                " bits)";
        return false;
    }
    size_t bytesPerSample = bits / 8;
    size_t count = dataSize / bytesPerSample;
    count -= count % channels;
    out.channels = channels;
    out.sampleRate = static_cast<int>(rate);
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = data + i * bytesPerSample;
        int16_t v = 0;
        if (floatPcm) {
            float f;
            std::memcpy(&f, s, 4);
            v = static_cast<int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, f)) * 32767.0f));
        } else if (bits == 8) {
            v = static_cast<int16_t>((s[0] - 128) << 8);
        } else {
            // Keep the top 16 bits of wider samples.
            v = static_cast<int16_t>(U16(s + bytesPerSample - 2));
        }
        out.samples[i] = v;
    }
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
    Put32(o, 36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    Put32(o, 16);
    Put16(o, kFormatPcm);
    Put16(o, static_cast<uint16_t>(pcm.channels));
    Put32(o, static_cast<uint32_t>(pcm.sampleRate));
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
