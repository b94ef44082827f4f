#include "game/flow/ControlInput.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "game/publisher/AdSimulator.h"
#include "game/publisher/OfflinePublisher.h"

namespace game {

namespace {
// The engine's input: the primary pointer (first finger or left mouse button) and the Space key.
// A modal publisher dialog or an advert on the screen takes the player's input for itself: the
// taps that close an advert must not jump or tighten the knife waiting behind it.
class EngineControlInput : public ControlInput {
public:
    bool PointerDown() const override { return Free() && Input::GetPointerDown(); }
    bool Pointer() const override { return Free() && Input::GetPointer(); }
    bool PointerUp() const override { return Free() && Input::GetPointerUp(); }
    Vector2 PointerPosition() const override { return Input::pointerPosition(); }
    bool SpaceDown() const override { return Free() && Input::GetKeyDown(Key::Space); }
    bool Space() const override { return Free() && Input::GetKey(Key::Space); }
    Vector2 ScreenSize() const override {
        return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    }

private:
    static bool Free() {
        if (!Runtime::HasCurrent()) return true;
        if (OfflinePublisher::Get().modalOpen()) return false;
        const AdSimulator* ads = Runtime::Current().FindService<AdSimulator>();
        return !(ads && ads->anyShowing());
    }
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
