#include "game/bot/InputReplay.h"

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace game {

void InputReplay::Install(const InputRecording& recording) {
    auto script = std::make_shared<engine::ScriptedInput>();
    for (const RecordedEvent& e : recording.events)
        script->AtFrame(e.frame, e.event);
    engine::Input::UseScript(script);
}

}  // namespace game
