#pragma once
// Canvas: the root of a screen-space overlay interface. The canvas object carries a
// RectTransform that the canvas itself places over the whole screen: world space inside an
// overlay canvas is screen pixels (origin bottom-left, y up), and canvas units are pixels
// divided by the scale factor.
//
// Scaling: ConstantPixelSize uses constantScaleFactor; ScaleWithScreenSize compares the screen
// with referenceResolution (a portrait phone, 1080 x 1920) and blends the width and height
// ratios in log space by matchWidthOrHeight (0 = match width, 1 = match height), so a layout
// authored at the reference size keeps its proportions on other screens.
//
// Each frame, after LateUpdate (see UiSystem.h), a root canvas runs the layout components of
// its tree, then asks its graphics for their meshes in hierarchy order and fills its draw list.
// A Canvas below another one only groups; the root draws it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Graphic;

class Canvas : public ComponentT<Canvas> {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    template <class V>
    void Fields(V& v) {
        v("sortingOrder", sortingOrder);
        v("scaleMode", scaleMode);
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("constantScaleFactor", constantScaleFactor);
    }

    // Higher draws later (on top) and is hit first.
    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float constantScaleFactor = 1.0f;

    // Pixels per canvas unit for the current screen.
    float scaleFactor() const { return scaleFactor_; }
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // The last frame's output (see DrawList.h).
    const UiDrawList& drawList() const { return drawList_; }

    // One drawable graphic with the state its ancestors give it.
    struct GraphicEntry {
        Graphic* graphic = nullptr;
        float alpha = 1.0f;          // canvas-group alpha
        bool blocksRaycasts = true;  // canvas groups allow raycasts
        bool clipped = false;
        Rect clip;  // screen pixels
    };
    // Walks the tree now: active, enabled graphics in draw order (first drawn first).
    std::vector<GraphicEntry> CollectGraphics() const;

    // Places the canvas rectangle over a screen of this size (pixels).
    void ApplyScreen(Vector2 screenSize);
    // Layout, then the draw list. The interface's LateUpdate pass calls it for root canvases.
    void Rebuild();
    // Runs the layout and geometry pass of every root canvas now (after changing layouts in
    // code, before reading sizes in the same frame).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.0f;
    UiDrawList drawList_;
    UiMesh scratch_;
};

KNIFE_ENUM_NAMES(Canvas::ScaleMode, ConstantPixelSize, ScaleWithScreenSize);

}  // namespace engine
