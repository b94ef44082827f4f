/*
 * Turns WAV data into clips: LoadWav reads the whole file and passes the bytes on to FromWavBytes,
 * which decodes them and logs a failure under the clip's name.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, PcmData pcm) : pcm_(std::move(pcm)) {
    SetName(std::move(name));
}

// 44100 frames at 44100 Hz give 1 second; a rate of 0 gives 0 rather than a division by zero.
float AudioClip::length() const {
    return pcm_.sampleRate > 0 ? static_cast<float>(pcm_.frames()) / static_cast<float>(pcm_.sampleRate)
                               : 0.0f;
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const std::string& name,
                                                   const std::vector<uint8_t>& bytes) {
    PcmData pcm;
    std::string error;
    if (!WavFile::Decode(bytes, pcm, error)) {
        Log::Error("Audio clip '", name, "': ", error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip file not found: ", path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "sounds/coin.wav" becomes "coin". Without a slash find_last_of gives npos, and npos + 1
    // wraps to 0, so the whole path is kept.
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    return FromWavBytes(name, bytes);
}

}  // namespace engine
