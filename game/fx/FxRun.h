#pragma once
// The effects' part of a run from the command line, and what they add to its summary line.
//
//   --record-audio FILE   mix the run's sound on a loopback device (nothing reaches the sound
//                         card) and write it to FILE as a 16-bit stereo WAV at the end; the
//                         summary then reports audio_peak= (0 is a silent run)
//   --night               start in the night look of the near-miss reward
//
// Summary keys: sounds= (one-shot players made), haptics= (vibrations played), effects= (rings
// and bursts made), background= (the theme shown at the end, by asset name), and with a recording
// audio_peak= (largest sample, 0..1).
#include <string>

namespace game {

struct FxOptions {
    std::string recordAudio;  // empty: no recording
    bool night = false;
};

// Call after the sound device is chosen and before the first frame: a recording run switches to
// the loopback device.
void BeginFxRun(const FxOptions& options);
// Call after the last frame, before the report line: writes the recording and keeps its peak
// for the audio_peak= key.
void EndFxRun(const FxOptions& options);

}  // namespace game
