#pragma once
// Graphic: base of everything a canvas draws (Image, RawImage, Text). A graphic lives on an
// object with a RectTransform below a Canvas; the canvas asks it for its mesh after LateUpdate
// (PopulateMesh, in local units) and draws graphics in hierarchy order, so later siblings and
// children cover earlier ones.
//
// Two colours multiply into the vertices: `color`, the authored colour the game sets, and the
// tint, which controls (a button's pressed look) fade towards without touching `color`. The
// canvas groups above multiply the alpha.
//
// The canvas keeps each graphic's mesh while its MeshKey stays the same, and its screen vertices
// while the key, the world pose, the tint, the groups' alpha and the clip stay the same.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;

class Graphic : public ComponentT<Graphic> {
public:
    template <class V>
    void Fields(V& v) {
        v("color", color_);
        v("raycastTarget", raycastTarget);
    }

    Color color() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    // Pointer raycasts consider this graphic (see EventSystem.h).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest Canvas up the hierarchy (self included), or nullptr.
    Canvas* canvas() const;

    // Fills mesh with this graphic's geometry in local units. Called by the canvas when its
    // MeshKey changed (or the canvas has no mesh of it yet), while it is active and enabled.
    virtual void PopulateMesh(UiMesh& mesh) = 0;
    // A digest of everything PopulateMesh reads, taken once a frame before drawing: the same key
    // means the same mesh. The default differs on every call, so a graphic that does not say
    // what it reads is rebuilt every frame.
    virtual uint64_t MeshKey();
    // Whether a screen point (pixels) hits this graphic; the rectangle test by default.
    virtual bool Raycast(Vector2 screenPoint) const;

    // Fades the tint from its current value to target over duration seconds (unscaled time when
    // ignoreTimeScale). Zero duration sets it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    Color tint() const;

protected:
    // Builds MeshKey values: the bytes of the values added, mixed four at a time (trivially
    // copyable values without padding: numbers, enums, pointers, vectors, rectangles, colours).
    class KeyBuilder {
    public:
        template <class T>
        KeyBuilder& Add(const T& value) {
            static_assert(std::is_trivially_copyable_v<T>);
            unsigned char bytes[(sizeof(T) + 3) / 4 * 4] = {};
            std::memcpy(bytes, &value, sizeof(T));
            for (size_t i = 0; i < sizeof(bytes); i += 4) {
                uint32_t word;
                std::memcpy(&word, bytes + i, 4);
                hash_ = (hash_ ^ word) * 0x9E3779B97F4A7C15ull;
                hash_ ^= hash_ >> 29;
            }
            return *this;
        }
        uint64_t value() const { return hash_; }

    private:
        uint64_t hash_ = 0xCBF29CE484222325ull;
    };

    Color color_ = Color::white;

private:
    Color tintFrom_ = Color::white;
    Color tintTo_ = Color::white;
    double fadeStart_ = 0.0;
    float fadeDuration_ = 0.0f;
    bool fadeUnscaled_ = true;
    uint64_t uncachedKey_ = 0;
    mutable RectTransform* rectTransform_ = nullptr;
    mutable bool rectTransformFound_ = false;
};

}  // namespace engine
