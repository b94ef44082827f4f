#pragma once
// AudioClip: decoded 16-bit PCM held in memory, shared by every source that plays it. A
// run-time resource: sources keep it alive through shared_ptr; the audio device uploads it on
// first play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/core/Object.h"

namespace engine {

class AudioClip : public Object {
public:
    AudioClip(std::string name, PcmData pcm);

    // nullptr (and an error in the log naming the file) when the file is missing or unreadable.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    static std::shared_ptr<AudioClip> FromWavBytes(const std::string& name,
                                                   const std::vector<uint8_t>& bytes);

    // Seconds.
    float length() const;
    int frequency() const { return pcm_.sampleRate; }
    int channels() const { return pcm_.channels; }
    // Sample frames (one sample per channel each).
    int samples() const { return static_cast<int>(pcm_.frames()); }
    const std::vector<int16_t>& data() const { return pcm_.samples; }

private:
    PcmData pcm_;
};

}  // namespace engine
