#include "game/flow/ControlInput.h"

namespace game {

namespace {
// Until the engine's input device is wired in, the default source reports a still player on a
// portrait phone screen.
class EngineControlInput : public ControlInput {
public:
    bool PointerDown() const override { return false; }
    bool Pointer() const override { return false; }
    bool PointerUp() const override { return false; }
    Vector2 PointerPosition() const override { return Vector2(); }
    bool SpaceDown() const override { return false; }
    bool Space() const override { return false; }
    Vector2 ScreenSize() const override { return Vector2(540.0f, 960.0f); }
};

std::shared_ptr<ControlInput>& Installed() {
    static std::shared_ptr<ControlInput> installed;
    return installed;
}
}  // namespace

const ControlInput& ControlInput::Current() {
    static EngineControlInput engineInput;
    if (auto& installed = Installed()) return *installed;
    return engineInput;
}

void ControlInput::Use(std::shared_ptr<ControlInput> input) {
    Installed() = std::move(input);
}

void ScriptedControlInput::Set(bool pointerHeld, Vector2 position, bool spaceHeld) {
    wasPointer_ = pointer_;
    wasSpace_ = space_;
    pointer_ = pointerHeld;
    space_ = spaceHeld;
    position_ = position;
}

}  // namespace game
