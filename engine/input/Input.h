#pragma once
// What the player does this frame, read by game code from Update and later phases. Backed by
// the current runtime's InputSystem (see InputSystem.h for the frame contract).
//
// The primary pointer is the first finger or the left mouse button; positions are pixels, origin
// bottom-left, y up. Mouse-style names are kept for button 0 (the primary pointer); any other
// button index reads false.
#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    static Vector2 pointerPosition();

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // (x, y, 0) in pixels.
    static Vector3 mousePosition();

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKeyDown();
    static bool keyboardPresent();

    // Replaces the device with a script from the next frame on (nullptr gives the device back).
    static void UseScript(std::shared_ptr<ScriptedInput> script);

    static InputSystem& System();
};

}  // namespace engine
