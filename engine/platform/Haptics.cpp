/*
 * Plays short vibration patterns by looking up a strength and a duration and passing them to one
 * shared device. The device is made on first need, using SDL, unless SetDevice has supplied
 * another. When nothing can vibrate, Play still looks up the pattern and can log it, but sends no
 * rumble.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Strong enough to feel and short enough not to blur into the next tap; the two notices
// (Success, Warning) last long enough to read as something other than a tap.
constexpr HapticPreset kPresets[] = {
    {0.60f, 120},  // Success
    {0.80f, 250},  // Warning
    {0.30f, 20},   // LightImpact
    {0.55f, 35},   // MediumImpact
    {0.90f, 50},   // HeavyImpact
};
// Same order as kPresets: Index() picks from both tables, so a new pattern needs an entry in each
// and a higher limit there.
constexpr const char* kNames[] = {"Success", "Warning", "LightImpact", "MediumImpact", "HeavyImpact"};

class SdlHapticDevice : public HapticDevice {
public:
    // Takes the first haptic device that supports rumble, and tries game controllers only if none
    // was found. Candidates that do not fit are closed at once. If SDL fails to start, both
    // handles stay null and supported() is false.
    SdlHapticDevice() {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return;
        initialised_ = true;
        for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
                haptic_ = h;
            else if (h)
                SDL_HapticClose(h);
        }
        for (int i = 0; i < SDL_NumJoysticks() && !haptic_ && !controller_; ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* c = SDL_GameControllerOpen(i);
            if (c && SDL_GameControllerHasRumble(c) == SDL_TRUE)
                controller_ = c;
            else if (c)
                SDL_GameControllerClose(c);
        }
    }
    // The handles are closed before the subsystems they belong to, and those are released only if
    // the constructor managed to start them.
    ~SdlHapticDevice() override {
        if (haptic_) SDL_HapticClose(haptic_);
        if (controller_) SDL_GameControllerClose(controller_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    }
    bool supported() const override { return haptic_ || controller_; }
    void Rumble(float strength, int milliseconds) override {
        if (haptic_) {
            SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(milliseconds));
        } else if (controller_) {
            // Scales a strength from 0 to 1 to the 16-bit motor range, so 0.60 becomes 39321. Both
            // motors get the same level.
            auto level = static_cast<Uint16>(strength * 0xFFFF);
            SDL_GameControllerRumble(controller_, level, level, static_cast<Uint32>(milliseconds));
        }
    }

private:
    bool initialised_ = false;
    SDL_Haptic* haptic_ = nullptr;
    SDL_GameController* controller_ = nullptr;
};

struct State {
    std::unique_ptr<HapticDevice> device;
    bool log = false;
};

State& Get() {
    static State state;
    return state;
}

// A device that turned out unsupported is kept too, so the hardware search is not repeated on each
// call.
HapticDevice& Device() {
    State& s = Get();
    if (!s.device) s.device = std::make_unique<SdlHapticDevice>();
    return *s.device;
}

int Index(HapticPattern p) {
    int i = static_cast<int>(p);
    // A value outside the five patterns falls back to entry 2, LightImpact, instead of reading
    // past the tables.
    return i >= 0 && i < 5 ? i : 2;
}
}  // namespace

bool Haptics::IsSupported() {
    return Device().supported();
}

HapticPreset Haptics::Preset(HapticPattern pattern) {
    return kPresets[Index(pattern)];
}

const char* Haptics::Name(HapticPattern pattern) {
    return kNames[Index(pattern)];
}

void Haptics::Play(HapticPattern pattern) {
    HapticDevice& device = Device();
    HapticPreset p = Preset(pattern);
    bool supported = device.supported();
    if (Get().log)
        Log::Info("Haptics: ", Name(pattern), " strength ", p.strength, " for ", p.milliseconds, " ms",
                  supported ? "" : " (no haptic device)");
    if (supported) device.Rumble(p.strength, p.milliseconds);
}

void Haptics::SetLogEnabled(bool enabled) {
    Get().log = enabled;
}
bool Haptics::logEnabled() {
    return Get().log;
}

// The previous device is destroyed here. Passing null makes the next use build the SDL device
// again.
void Haptics::SetDevice(std::unique_ptr<HapticDevice> device) {
    Get().device = std::move(device);
}

// Closes the device now instead of at static destruction. The log setting stays, and a later Play
// or IsSupported would open a new device.
void Haptics::Shutdown() {
    Get().device.reset();
}

}  // namespace engine
