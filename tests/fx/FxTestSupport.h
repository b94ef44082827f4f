#pragma once
// Shared pieces of the effects tests: saves of the test's own, tone clips, and readings of what a
// loopback device mixed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/storage/Prefs.h"

namespace fxtest {

constexpr int kRate = 44100;

// A fresh save directory for the running test; Relaunch closes and reopens it as a new launch
// of the game would.
class TempSaves {
public:
    TempSaves() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "saves";
        for (char& c : name)
            if (c == '/') c = '_';
        dir =
            std::filesystem::temp_directory_path() / ("knife-fx-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::Prefs::SetSaveDirectory(dir.string());
    }
    ~TempSaves() {
        engine::Prefs::SetSaveDirectory("");
        std::filesystem::remove_all(dir);
    }
    void Relaunch() {
        engine::Prefs::Save();
        engine::Prefs::SetSaveDirectory(dir.string());
    }
    std::filesystem::path dir;
};

// A sine of `hz` at `amplitude` lasting `seconds`.
inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name, float seconds, float hz = 441.0f,
                                               float amplitude = 0.5f) {
    engine::PcmData pcm;
    pcm.sampleRate = kRate;
    pcm.samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] =
            static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * i / kRate)));
    return std::make_shared<engine::AudioClip>(name, std::move(pcm));
}

// Root mean square of the left channel between two times (seconds of output).
inline float Rms(const std::vector<float>& out, double from, double to) {
    size_t a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
    b = std::min(b, out.size() / 2);
    if (b <= a) return 0.0f;
    double sum = 0;
    for (size_t f = a; f < b; ++f)
        sum += out[f * 2] * out[f * 2];
    return static_cast<float>(std::sqrt(sum / (b - a)));
}

inline float Peak(const std::vector<float>& out) {
    float m = 0;
    for (float v : out)
        m = std::max(m, std::fabs(v));
    return m;
}

}  // namespace fxtest
