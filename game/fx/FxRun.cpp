/*
 * Sets up a run's night look and sound recording, and supplies the effects' values for the run
 * summary. Static initialisers register one callback per key; each reads its counter or state when
 * called. BeginFxRun leaves the loopback backend in g_recorder, EndFxRun turns what it rendered
 * into a WAV and sets g_peak, which the audio_peak callback then reads, so EndFxRun has to come
 * before the report.
 */
#include "game/fx/FxRun.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "game/flow/RunReport.h"
#include "game/fx/BackgroundManager.h"
#include "game/fx/EffectsManager.h"
#include "game/fx/HapticManager.h"
#include "game/fx/SoundManager.h"

namespace game {

namespace {
constexpr int kRecordRate = 44100;
engine::OpenAlAudioBackend* g_recorder = nullptr;
std::optional<float> g_peak;  // set by a recording run

[[maybe_unused]] const bool g_soundsReported =
    RunReport::Add("sounds", 110, [] { return std::optional(std::to_string(SoundManager::playersCreated)); });
[[maybe_unused]] const bool g_hapticsReported = RunReport::Add(
    "haptics", 111, [] { return std::optional(std::to_string(HapticManager::vibrationsPlayed)); });
[[maybe_unused]] const bool g_effectsReported = RunReport::Add(
    "effects", 113, [] { return std::optional(std::to_string(EffectsManager::effectsCreated)); });
[[maybe_unused]] const bool g_backgroundReported =
    RunReport::Add("background", 114, []() -> std::optional<std::string> {
        BackgroundManager* manager = BackgroundManager::instance;
        Background* current = manager ? manager->currentBackground() : nullptr;
        if (!current) return std::nullopt;
        return current->name();
    });
[[maybe_unused]] const bool g_peakReported =
    RunReport::Add("audio_peak", 112, []() -> std::optional<std::string> {
        // No value without a recording keeps that case distinct from a silent recording, whose
        // peak is 0.
        if (!g_peak) return std::nullopt;
        return RunReport::Fixed(*g_peak, 3);
    });
}  // namespace

void BeginFxRun(const FxOptions& options) {
    g_recorder = nullptr;
    // Set before the early return, so the night look also works without a recording.
    BackgroundManager::startInNightMode = options.night;
    if (options.recordAudio.empty()) return;
    g_recorder = engine::AudioSystem::Get().UseLoopback(kRecordRate);
    if (!g_recorder) engine::Log::Error("--record-audio: no loopback audio device; the run stays silent");
}

void EndFxRun(const FxOptions& options) {
    if (options.recordAudio.empty()) return;
    engine::PcmData pcm;
    pcm.channels = 2;
    pcm.sampleRate = kRecordRate;
    float peak = 0.0f;
    // The recorder is read only while the audio system still uses that same backend. Otherwise the
    // file is written without samples and the peak is 0.
    if (engine::AudioSystem* sys = engine::AudioSystem::Find();
        sys && g_recorder && &sys->backend() == g_recorder) {
        const auto& mixed = g_recorder->rendered();
        pcm.samples.reserve(mixed.size());
        for (float v : mixed) {
            // The peak is taken before clamping: a sample of 1.2 gives a peak of 1.2 but is stored
            // as 32767, and 0.5 is stored as 16384.
            peak = std::max(peak, std::fabs(v));
            pcm.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
        }
    }
    if (!engine::WavFile::Write(options.recordAudio, pcm))
        engine::Log::Error("--record-audio: cannot write ", options.recordAudio);
    g_peak = peak;
}

}  // namespace game
