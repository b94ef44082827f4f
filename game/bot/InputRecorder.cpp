#include "game/bot/InputRecorder.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace game {

using engine::InputEvent;
using engine::Key;

namespace {

constexpr Key kKeys[] = {Key::Space, Key::M, Key::A, Key::F8};

struct Recorder {
    std::string path;
    InputRecording recording;
    int hook = 0;
    bool pointerHeld = false;
    engine::Vector2 pointerAt;
    bool keyHeld[std::size(kKeys)] = {};

    // One edge pair seen in a frame: pressed and released both true means two events, in the
    // order the state after the frame tells (held: up then down; released: down then up).
    void Edges(uint64_t frame, bool pressed, bool released, bool held, const InputEvent& down,
               const InputEvent& up) {
        auto add = [&](const InputEvent& e) { recording.events.push_back({frame, e}); };
        if (pressed && released) {
            if (held) {
                add(up);
                add(down);
            } else {
                add(down);
                add(up);
            }
        } else if (pressed) {
            add(down);
        } else if (released) {
            add(up);
        }
    }

    void Observe() {
        engine::InputSystem& input = engine::Input::System();
        // The hook runs before the frame counter advances: this is the frame about to run.
        const uint64_t frame = engine::Time::State().frameCount + 1;
        const engine::Vector2 at = input.pointerPosition();
        const bool moved = at.x != pointerAt.x || at.y != pointerAt.y;
        if (input.pointerPressed() || input.pointerReleased()) {
            Edges(frame, input.pointerPressed(), input.pointerReleased(), input.pointerHeld(),
                  InputEvent::PointerDown(at), InputEvent::PointerUp(at));
        } else if (input.pointerHeld() && moved) {
            recording.events.push_back({frame, InputEvent::PointerMove(at)});
        }
        pointerAt = at;
        pointerHeld = input.pointerHeld();
        for (size_t k = 0; k < std::size(kKeys); ++k) {
            const Key key = kKeys[k];
            Edges(frame, input.keyPressed(key), input.keyReleased(key), input.keyHeld(key),
                  InputEvent::KeyDown(key), InputEvent::KeyUp(key));
            keyHeld[k] = input.keyHeld(key);
        }
        recording.frames = static_cast<int>(frame);
    }
};

std::unique_ptr<Recorder>& Current() {
    static std::unique_ptr<Recorder> recorder;
    return recorder;
}

}  // namespace

void InputRecorder::Start(const std::string& path, int level, int seed) {
    auto recorder = std::make_unique<Recorder>();
    recorder->path = path;
    recorder->recording.level = level;
    recorder->recording.seed = seed;
    Recorder* r = recorder.get();
    recorder->hook = engine::Runtime::Current().AddHook(
        engine::Phase::Input, [r] { r->Observe(); }, -50);
    Current() = std::move(recorder);
}

bool InputRecorder::Finish(std::string& error) {
    std::unique_ptr<Recorder> recorder = std::move(Current());
    if (!recorder) return true;
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().RemoveHook(recorder->hook);
    return recorder->recording.Write(recorder->path, error);
}

bool InputRecorder::active() {
    return Current() != nullptr;
}

const InputRecording& InputRecorder::recording() {
    static const InputRecording empty;
    return Current() ? Current()->recording : empty;
}

}  // namespace game
