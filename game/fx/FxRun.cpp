#include "game/fx/FxRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "game/fx/BackgroundManager.h"
#include "game/fx/EffectsManager.h"
#include "game/fx/HapticManager.h"
#include "game/fx/SoundManager.h"

namespace game {

namespace {
constexpr int kRecordRate = 44100;
engine::OpenAlAudioBackend* g_recorder = nullptr;
}  // namespace

bool ParseFxOption(const std::string& arg, const std::function<std::string(const char*)>& value,
                   FxOptions& out, std::vector<std::string>& errors) {
    if (arg == "--record-audio") {
        out.recordAudio = value("a file name");
        if (out.recordAudio.empty()) errors.push_back(arg + ": empty file name");
        return true;
    }
    if (arg == "--night") {
        out.night = true;
        return true;
    }
    return false;
}

std::string FxUsage() {
    return "  --record-audio FILE  mix the run's sound offline and write it to FILE (WAV)\n"
           "  --night           start in the night look of the near-miss reward\n";
}

void BeginFxRun(const FxOptions& options) {
    g_recorder = nullptr;
    BackgroundManager::startInNightMode = options.night;
    if (options.recordAudio.empty()) return;
    g_recorder = engine::AudioSystem::Get().UseLoopback(kRecordRate);
    if (!g_recorder) engine::Log::Error("--record-audio: no loopback audio device; the run stays silent");
}

std::string EndFxRun(const FxOptions& options) {
    std::string keys = " sounds=" + std::to_string(SoundManager::playersCreated) +
                       " haptics=" + std::to_string(HapticManager::vibrationsPlayed) +
                       " effects=" + std::to_string(EffectsManager::effectsCreated);
    if (BackgroundManager* bg = BackgroundManager::instance)
        if (Background* current = bg->currentBackground()) keys += " background=" + current->name();
    if (options.recordAudio.empty()) return keys;
    engine::PcmData pcm;
    pcm.channels = 2;
    pcm.sampleRate = kRecordRate;
    float peak = 0.0f;
    if (engine::AudioSystem* sys = engine::AudioSystem::Find();
        sys && g_recorder && &sys->backend() == g_recorder) {
        const auto& mixed = g_recorder->rendered();
        pcm.samples.reserve(mixed.size());
        for (float v : mixed) {
            peak = std::max(peak, std::fabs(v));
            pcm.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
        }
    }
    if (!engine::WavFile::Write(options.recordAudio, pcm))
        engine::Log::Error("--record-audio: cannot write ", options.recordAudio);
    char text[32];
    std::snprintf(text, sizeof text, " audio_peak=%.3f", peak);
    return keys + text;
}

}  // namespace game
