#pragma once
// What the controller and the starter area read of the player each frame: the primary pointer
// (first finger or left mouse button) with its edges, the Space key as its keyboard twin, and the
// screen size. Positions are pixels with the origin at the bottom left. The game reads the
// engine's input through the default source; tests and scripted runs install their own.
#include <memory>

#include "game/util/GameCommon.h"

namespace game {

class ControlInput {
public:
    virtual ~ControlInput() = default;
    virtual bool PointerDown() const = 0;  // pressed this frame
    virtual bool Pointer() const = 0;      // held after this frame's events
    virtual bool PointerUp() const = 0;    // released this frame
    virtual Vector2 PointerPosition() const = 0;
    virtual bool SpaceDown() const = 0;
    virtual bool Space() const = 0;
    virtual Vector2 ScreenSize() const = 0;

    // The source in force: the installed one, else the engine's input.
    static const ControlInput& Current();
    // Installs a source; nullptr goes back to the engine's input.
    static void Use(std::shared_ptr<ControlInput> input);
};

// A source whose state the owner sets before each frame: the press and release edges are
// derived from the held state, as the device would report them.
class ScriptedControlInput : public ControlInput {
public:
    // Takes the state for the coming frame; edges compare with the previous call.
    void Set(bool pointerHeld, Vector2 position, bool spaceHeld = false);
    void SetScreenSize(Vector2 size) { screen_ = size; }

    bool PointerDown() const override { return pointer_ && !wasPointer_; }
    bool Pointer() const override { return pointer_; }
    bool PointerUp() const override { return !pointer_ && wasPointer_; }
    Vector2 PointerPosition() const override { return position_; }
    bool SpaceDown() const override { return space_ && !wasSpace_; }
    bool Space() const override { return space_; }
    Vector2 ScreenSize() const override { return screen_; }

private:
    bool pointer_ = false, wasPointer_ = false;
    bool space_ = false, wasSpace_ = false;
    Vector2 position_;
    Vector2 screen_{540.0f, 960.0f};
};

}  // namespace game
