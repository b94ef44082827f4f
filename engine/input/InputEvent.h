#pragma once
// One raw input happening, as the device (through the platform layer) or a script reports it.
// Positions are pixels with the origin at the bottom-left corner of the screen and y up.
#include "engine/input/Key.h"
#include "engine/math/Vector2.h"

namespace engine {

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Resize };

    Type type = Type::PointerMove;
    Vector2 position;  // pointer events; Resize carries (width, height)
    Key key = Key::None;

    static InputEvent PointerDown(Vector2 p) { return {Type::PointerDown, p, Key::None}; }
    static InputEvent PointerMove(Vector2 p) { return {Type::PointerMove, p, Key::None}; }
    static InputEvent PointerUp(Vector2 p) { return {Type::PointerUp, p, Key::None}; }
    static InputEvent KeyDown(Key k) { return {Type::KeyDown, {}, k}; }
    static InputEvent KeyUp(Key k) { return {Type::KeyUp, {}, k}; }
    static InputEvent Resize(int width, int height) {
        return {Type::Resize, Vector2(static_cast<float>(width), static_cast<float>(height)), Key::None};
    }
};

}  // namespace engine
