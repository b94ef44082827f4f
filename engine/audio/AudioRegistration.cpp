// Audio components, their operations for authored action lists, and WAV files as clip assets
// ("sounds/coin" -> sounds/coin.wav under the asset root).
#include <fstream>
#include <iterator>

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);
REGISTER_COMPONENT(AudioListener);

REGISTER_ACTION(AudioSource, "Play", &AudioSource::Play);
REGISTER_ACTION(AudioSource, "PlayDelayed", &AudioSource::PlayDelayed);
REGISTER_ACTION(AudioSource, "Stop", &AudioSource::Stop);
REGISTER_ACTION(AudioSource, "Pause", &AudioSource::Pause);
REGISTER_ACTION(AudioSource, "UnPause", &AudioSource::UnPause);

namespace {
// Reads the file whole and decodes it as AudioClip::LoadWav does, but hands a decode failure to
// the caller's errors instead of the log.
std::shared_ptr<AudioClip> DecodeClip(const AssetSource& source, AssetErrors& errors) {
    std::ifstream in(source.file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PcmData pcm;
    std::string error;
    if (!WavFile::Decode(bytes, pcm, error)) {
        errors.Add("", error);
        return nullptr;
    }
    // Keeps what follows the last slash, so "sounds/coin" is named "coin". With no slash, npos + 1
    // wraps to 0 and the full path is the name.
    std::string name = source.resourcePath.substr(source.resourcePath.find_last_of('/') + 1);
    return std::make_shared<AudioClip>(name, std::move(pcm));
}

// The bool exists so that its initializer runs the registration during static initialization;
// nothing here reads it, hence maybe_unused.
[[maybe_unused]] const bool clipKind = Assets::RegisterLoader<AudioClip>("audio", {".wav"}, DecodeClip);
}  // namespace

}  // namespace engine
