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
// Each frame, after LateUpdate (see UiSystem.h), a root canvas runs the layout components of its
// tree. Its draw list (its graphics' meshes in hierarchy order) is made when asked for, from what
// it kept of the last one: the walk of the tree (which graphics, groups, masks and layout
// components exist, in order) is redone only when the runtime's structure version moved; a
// graphic's mesh only when its MeshKey changed; its screen vertices only when the mesh, its world
// pose, its tint, its groups' alpha or its clip changed; and the list itself only when one of
// those changed. A frame in which nothing changed reuses the last list whole, and a run in which
// nothing draws (headless) builds no list at all. A Canvas below another one only groups; the
// root draws it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Graphic;
class CanvasGroup;
struct ILayoutElement;
struct ILayoutController;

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

    // The interface as it stands now (see DrawList.h), made or brought up to date on the call.
    const UiDrawList& drawList() const;
    // Bumped whenever drawList() comes out different from the time before.
    uint64_t drawListVersion() const { return drawListVersion_; }
    // How the list at drawListVersion() differs from the one before it: vertex and index ranges
    // written over in place, and, when `tail`, everything from the tail offsets on (commands
    // may differ anywhere then). `whole`: compare nothing, take it all.
    struct ListChange {
        bool whole = true;
        struct Range {
            size_t vertexBegin, vertexEnd, indexBegin, indexEnd;
        };
        std::vector<Range> patches;
        bool tail = false;
        size_t tailVertex = 0, tailIndex = 0;
    };
    const ListChange& lastListChange() const { return listChange_; }
    // Drops everything kept: the next draw list is made from scratch (after changing what the
    // canvas cannot see, such as a bitmap's size behind a sprite; the benchmarks' baseline).
    void ForgetCachedGeometry();

    // One drawable graphic with the state its ancestors give it.
    struct GraphicEntry {
        Graphic* graphic = nullptr;
        float alpha = 1.0f;          // canvas-group alpha
        bool blocksRaycasts = true;  // canvas groups allow raycasts
        bool clipped = false;
        Rect clip;  // screen pixels
    };
    // Active, enabled graphics in draw order (first drawn first), with their groups' and masks'
    // state as it stands now. Valid until the next call.
    const std::vector<GraphicEntry>& CollectGraphics() const;

    // Places the canvas rectangle over a screen of this size (pixels).
    void ApplyScreen(Vector2 screenSize);
    // The layout pass of a root canvas; the interface's LateUpdate pass calls it.
    void Rebuild();
    // Runs the layout pass of every root canvas now (after changing layouts in code, before
    // reading sizes in the same frame).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // An object of the tree that changes what is below it: its enabled canvas groups, and its
    // rectangle when it has an enabled RectMask2D. States come parents first.
    struct StateNode {
        int parent = -1;
        std::vector<CanvasGroup*> groups;
        RectTransform* mask = nullptr;
        // As it stands this frame.
        float alpha = 1.0f;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };
    // One graphic and what the canvas keeps of it.
    struct Item {
        Graphic* graphic = nullptr;
        uint64_t id = 0;  // the graphic's instance id (the pointer may be stale once it is gone)
        int state = -1;
        bool hasMesh = false;
        uint64_t meshKey = 0;
        UiMesh mesh;  // local units, as PopulateMesh gave it
        bool emitted = false;
        uint64_t poseVersion = 0;
        Color mul;
        bool clipped = false;
        Rect clip;
        // Screen-space copy of the mesh: one run per part.
        struct Run {
            UiTexture texture;
            std::vector<UiVertex> vertices;
            std::vector<uint32_t> indices;  // relative to the run's first vertex
        };
        std::vector<Run> runs;
        bool drawn = false;  // alpha above zero
        // Where its runs begin in the draw list, and the shape they had there (texture and sizes
        // per run, clip): a new copy of the same shape is written over the old one in place.
        UiDrawList::Mark start;
        struct Shape {
            UiTexture texture;
            size_t vertices, indices;
            bool operator==(const Shape& o) const {
                return texture == o.texture && vertices == o.vertices && indices == o.indices;
            }
        };
        std::vector<Shape> shape;
        bool shapeDrawn = false;
        bool shapeClipped = false;
        Rect shapeClip;
    };
    // An object with layout elements or controllers, in pre-order.
    struct LayoutNode {
        std::vector<ILayoutElement*> elements;
        std::vector<ILayoutController*> controllers;
    };

    // Walks the tree again when the structure moved since the last walk.
    void EnsureWalk() const;
    void Walk(const GameObject* go, int state) const;
    // Alpha, raycast blocking and clip of every state node, from the current field values.
    void UpdateStates() const;
    // True when the item's screen copy changed.
    bool UpdateItem(Item& item) const;
    void Emit(Item& item) const;
    bool SameShape(const Item& item) const;
    void KeepShape(Item& item) const;
    void RunLayout();

    float scaleFactor_ = 1.0f;
    // What the last ApplyScreen placed the canvas for, and its transform's version after.
    Vector2 appliedScreen_{-1.0f, -1.0f};
    uint64_t appliedPose_ = 0;
    ScaleMode appliedMode_ = ScaleMode::ConstantPixelSize;
    Vector2 appliedReference_;
    float appliedMatch_ = 0.0f, appliedConstant_ = 0.0f;
    // isRootCanvas as of the structure version it was found at.
    mutable bool isRoot_ = true;
    mutable uint64_t rootStructure_ = 0;

    mutable bool walked_ = false;
    mutable uint64_t walkedStructure_ = 0;
    mutable std::vector<StateNode> states_;
    mutable std::vector<Item> items_;
    mutable std::vector<LayoutNode> layout_;
    mutable bool anyController_ = false;
    mutable std::vector<GraphicEntry> entries_;

    mutable UiDrawList drawList_;
    mutable ListChange listChange_;
    mutable std::vector<size_t> patchScratch_;
    mutable bool drawListBuilt_ = false;
    mutable uint64_t drawListVersion_ = 0;
};

KNIFE_ENUM_NAMES(Canvas::ScaleMode, ConstantPixelSize, ScaleWithScreenSize);

}  // namespace engine
