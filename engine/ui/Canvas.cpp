/*
 * Fits a canvas to the screen, runs its layout and turns the graphics below it into one draw list.
 * EnsureWalk() flattens the tree into states_, items_ and layout_; UpdateStates() resolves alpha,
 * raycast blocking and clip; UpdateItem() refreshes graphics whose inputs moved; drawList() then
 * patches or re-appends them. CollectGraphics() starts with the same walk and state pass, so its
 * callers see the same groups and masks as the drawing. The caches are mutable because const calls
 * fill them.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Rectangles that don't meet give an empty one instead of a negative size: x ranges 0 to 10 and 20
// to 30 give x0 = 20, x1 = 10, and the outer max makes the width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool Enabled(const Component* c) {
    return c && c->isActiveAndEnabled();
}
}  // namespace

bool Canvas::isRootCanvas() const {
    // Asked several times a frame; only the hierarchy can change the answer.
    const uint64_t structure = Runtime::Current().structureVersion();
    if (rootStructure_ == structure) return isRoot_;
    isRoot_ = true;
    for (const GameObject* o = gameObject()->parentObject(); o && isRoot_; o = o->parentObject())
        if (o->GetComponent<Canvas>()) isRoot_ = false;
    rootStructure_ = structure;
    return isRoot_;
}

// Goes all the way up and overwrites the result at each canvas found, so the outermost one wins. A
// canvas with none above it returns itself.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* o = gameObject()->parentObject(); o; o = o->parentObject())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

// Null when the object has a plain Transform; ApplyScreen() then does nothing.
RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

// ---- The walk ----

void Canvas::EnsureWalk() const {
    const uint64_t structure = Runtime::Current().structureVersion();
    if (walked_ && structure == walkedStructure_) return;
    // What was kept of each graphic survives the new walk; graphics are known by their instance
    // id, which is never reused.
    std::unordered_map<uint64_t, Item> kept;
    kept.reserve(items_.size());
    for (Item& item : items_)
        kept.emplace(item.id, std::move(item));
    items_.clear();
    states_.clear();
    layout_.clear();
    anyController_ = false;
    Walk(gameObject(), -1);
    for (Item& item : items_) {
        auto it = kept.find(item.id);
        if (it == kept.end()) continue;
        // The pointer and state index come from the new walk and must be saved first, because the
        // move replaces the whole item, including its old state index.
        Graphic* graphic = item.graphic;
        const int state = item.state;
        item = std::move(it->second);
        item.graphic = graphic;
        item.state = state;
        item.emitted = false;  // its state node may be another one now
    }
    walked_ = true;
    walkedStructure_ = structure;
    // Items may have been added, removed or reordered, so the start marks they hold no longer
    // describe the list.
    drawListBuilt_ = false;
}

void Canvas::Walk(const GameObject* go, int state) const {
    // Skips the whole subtree, so nothing below an inactive object is drawn, measured or laid out.
    if (!go->activeInHierarchy()) return;
    StateNode node;
    LayoutNode layout;
    std::vector<Graphic*> graphics;
    // One pass over the object's components: groups, masks, graphics and layout components.
    for (const auto& owned : go->components()) {
        Component* c = owned.get();
        if (!Enabled(c)) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) node.groups.push_back(g);
        if (dynamic_cast<RectMask2D*>(c))
            if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) node.mask = rt;
        if (auto* g = dynamic_cast<Graphic*>(c)) graphics.push_back(g);
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) layout.elements.push_back(e);
        if (auto* l = dynamic_cast<ILayoutController*>(c)) {
            layout.controllers.push_back(l);
            anyController_ = true;
        }
    }
    // Only objects with a group or mask get a node; others pass their parent's index down, with -1
    // for no state at all. The node is pushed before the object's own graphics are recorded, so
    // its groups and mask apply to them too, and before its children's nodes, which gives the
    // parents-first order UpdateStates() needs.
    if (!node.groups.empty() || node.mask) {
        node.parent = state;
        states_.push_back(std::move(node));
        state = static_cast<int>(states_.size()) - 1;
    }
    // An object's own graphics go in before its children's, so children draw on top.
    for (Graphic* g : graphics) {
        Item item;
        item.graphic = g;
        item.id = g->instanceId();
        item.state = state;
        items_.push_back(std::move(item));
    }
    if (!layout.elements.empty() || !layout.controllers.empty()) layout_.push_back(std::move(layout));
    for (const auto& child : go->children())
        Walk(child.get(), state);
}

// One forward pass is enough because a parent's index is lower than its children's. With a parent
// alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 if it ignores parent groups. Ignoring them
// resets alpha and raycast blocking only: the clip is still inherited, and a nested mask can only
// narrow it.
void Canvas::UpdateStates() const {
    for (StateNode& s : states_) {
        const StateNode* p = s.parent >= 0 ? &states_[static_cast<size_t>(s.parent)] : nullptr;
        s.alpha = p ? p->alpha : 1.0f;
        s.blocks = p ? p->blocks : true;
        s.clipped = p ? p->clipped : false;
        s.clip = p ? p->clip : Rect();
        for (const CanvasGroup* g : s.groups) {
            if (g->ignoreParentGroups) {
                s.alpha = g->alpha;
                s.blocks = g->blocksRaycasts;
            } else {
                s.alpha *= g->alpha;
                s.blocks = s.blocks && g->blocksRaycasts;
            }
        }
        if (s.mask) {
            const Rect r = s.mask->worldRect();
            s.clip = s.clipped ? Intersect(s.clip, r) : r;
            s.clipped = true;
        }
    }
}

const std::vector<Canvas::GraphicEntry>& Canvas::CollectGraphics() const {
    EnsureWalk();
    UpdateStates();
    entries_.clear();
    // Items without a state keep the entry's defaults: full alpha, raycasts allowed, no clip.
    // Graphics with zero alpha are listed too, unlike in the draw list.
    for (const Item& item : items_) {
        GraphicEntry e;
        e.graphic = item.graphic;
        if (item.state >= 0) {
            const StateNode& s = states_[static_cast<size_t>(item.state)];
            e.alpha = s.alpha;
            e.blocksRaycasts = s.blocks;
            e.clipped = s.clipped;
            e.clip = s.clip;
        }
        entries_.push_back(e);
    }
    return entries_;
}

// ---- Layout ----

void Canvas::RunLayout() {
    // Elements measure children before parents; controllers place parents before children, each
    // object's self controllers (a fitter) before the others.
    for (auto it = layout_.rbegin(); it != layout_.rend(); ++it)
        for (ILayoutElement* e : it->elements)
            e->CalculateLayoutInputHorizontal();
    // Visits nodes in pre-order and each node's controllers twice: pass 0 takes the self
    // controllers, pass 1 the rest.
    auto controllers = [&](auto&& call) {
        for (LayoutNode& n : layout_)
            for (int pass = 0; pass < 2; ++pass)
                for (ILayoutController* c : n.controllers)
                    if (c->selfController() == (pass == 0)) call(*c);
    };
    controllers([](ILayoutController& c) { c.SetLayoutHorizontal(); });
    // Heights are measured only after all widths are set, so an element whose height depends on
    // its width, such as wrapped text, can read the final width.
    for (auto it = layout_.rbegin(); it != layout_.rend(); ++it)
        for (ILayoutElement* e : it->elements)
            e->CalculateLayoutInputVertical();
    controllers([](ILayoutController& c) { c.SetLayoutVertical(); });
}

void Canvas::Rebuild() {
    if (!isRootCanvas()) return;
    EnsureWalk();
    if (anyController_) RunLayout();
}

// ---- The draw list ----

void Canvas::Emit(Item& item) const {
    const StateNode* s = item.state >= 0 ? &states_[static_cast<size_t>(item.state)] : nullptr;
    const Matrix4x4& m = item.graphic->transform()->localToWorldMatrix();
    const Color mul = item.mul;
    // A multiplier of exactly one leaves colours as they are and saves the trip through float
    // colours for each vertex.
    const bool plain = mul.r == 1.0f && mul.g == 1.0f && mul.b == 1.0f && mul.a == 1.0f;
    item.runs.clear();
    for (const UiMesh::Part& part : item.mesh.parts()) {
        if (part.indices.empty()) continue;
        Item::Run run;
        run.texture = part.texture;
        // A part with neither a bitmap nor a texture samples the white image, so its vertex
        // colours show unchanged.
        if (!run.texture.bitmap && !run.texture.texture) run.texture.bitmap = Bitmap::White().get();
        run.vertices.resize(part.positions.size());
        // Vertex colours mostly repeat (one per image, one per text run): each distinct one is
        // converted once.
        Color32 lastIn{}, lastOut{};
        bool haveLast = false;
        for (size_t i = 0; i < part.positions.size(); ++i) {
            const Vector3 p = m.MultiplyPoint3x4(part.positions[i]);
            Color32 c = part.colors[i];
            if (!plain) {
                if (!haveLast || c != lastIn) {
                    lastIn = c;
                    lastOut = Color32(Color(c) * mul);
                    haveLast = true;
                }
                c = lastOut;
            }
            run.vertices[i] = {Vector2(p.x, p.y), part.uvs[i], c};
        }
        run.indices = part.indices;
        item.runs.push_back(std::move(run));
    }
    // The clip is kept with the runs so that UpdateItem() can tell when the state's clip has moved
    // away from it.
    item.clipped = s && s->clipped;
    item.clip = item.clipped ? s->clip : Rect();
    item.emitted = true;
}

// Compares each input with what the item was last made from and redoes only the stages behind it:
// a new mesh key refills the mesh and the runs, while a new pose, tint or clip refills the runs
// alone.
bool Canvas::UpdateItem(Item& item) const {
    Graphic* g = item.graphic;
    const StateNode* s = item.state >= 0 ? &states_[static_cast<size_t>(item.state)] : nullptr;
    Color mul = g->tint();
    mul.a *= s ? s->alpha : 1.0f;
    if (mul.a <= 0.0f) {
        // Invisible: not drawn, and its mesh is not asked for.
        const bool changed = item.drawn;
        item.drawn = false;
        return changed;
    }
    const uint64_t key = g->MeshKey();
    const bool meshChanged = !item.hasMesh || key != item.meshKey;
    if (meshChanged) {
        item.mesh.Clear();
        g->PopulateMesh(item.mesh);
        item.meshKey = key;
        item.hasMesh = true;
    }
    const uint64_t pose = g->transform()->changeVersion();
    const bool clipped = s && s->clipped;
    // An item coming back from invisible counts as changed even if its runs are still good,
    // because the list holds nothing for it.
    bool changed = !item.drawn;
    if (meshChanged || !item.emitted || pose != item.poseVersion || mul != item.mul ||
        clipped != item.clipped || (clipped && !SameRect(s->clip, item.clip))) {
        item.mul = mul;
        item.poseVersion = pose;
        Emit(item);
        changed = true;
    }
    item.drawn = true;
    return changed;
}

// Compares what decides the list's layout and commands: visibility, clip, and each run's texture
// and sizes. Positions, UVs and colours are left out, since those can be overwritten in place. Two
// invisible states match because neither takes any room.
bool Canvas::SameShape(const Item& item) const {
    if (item.drawn != item.shapeDrawn) return false;
    if (!item.drawn) return true;
    if (item.clipped != item.shapeClipped || (item.clipped && !SameRect(item.clip, item.shapeClip)))
        return false;
    if (item.runs.size() != item.shape.size()) return false;
    for (size_t r = 0; r < item.runs.size(); ++r)
        if (!(item.shape[r] ==
              Item::Shape{item.runs[r].texture, item.runs[r].vertices.size(), item.runs[r].indices.size()}))
            return false;
    return true;
}

void Canvas::KeepShape(Item& item) const {
    item.shape.clear();
    for (const Item::Run& run : item.runs)
        item.shape.push_back({run.texture, run.vertices.size(), run.indices.size()});
    item.shapeDrawn = item.drawn;
    item.shapeClipped = item.clipped;
    item.shapeClip = item.clip;
}

const UiDrawList& Canvas::drawList() const {
    EnsureWalk();
    UpdateStates();
    // Items whose new copy has the shape of the old one are written over it in place; from the
    // first item whose shape changed, the list is made again.
    size_t tail = drawListBuilt_ ? items_.size() : 0;
    std::vector<size_t>& patch = patchScratch_;
    patch.clear();
    for (size_t k = 0; k < items_.size(); ++k) {
        // UpdateItem() must come first in this test: items past the tail still need fresh runs,
        // because the append below reads them.
        if (!UpdateItem(items_[k]) || k >= tail) continue;
        if (SameShape(items_[k]))
            patch.push_back(k);
        else
            tail = k;
    }
    if (tail == items_.size() && patch.empty()) return drawList_;
    listChange_ = ListChange{};
    listChange_.whole = !drawListBuilt_;
    for (size_t k : patch) {
        if (k >= tail) break;
        Item& item = items_[k];
        if (!item.drawn) continue;
        // The runs lie one after another from the item's start mark, so adding up their sizes
        // finds each one. This holds only because SameShape() found the sizes unchanged.
        size_t v = item.start.vertices, i = item.start.indices;
        const size_t v0 = v, i0 = i;
        for (const Item::Run& run : item.runs) {
            drawList_.PatchShape(v, i, run.vertices, run.indices);
            v += run.vertices.size();
            i += run.indices.size();
        }
        listChange_.patches.push_back({v0, v, i0, i});
    }
    if (tail < items_.size()) {
        if (tail == 0)
            drawList_.Clear();
        else
            drawList_.Truncate(items_[tail].start);
        listChange_.tail = true;
        listChange_.tailVertex = drawList_.vertices().size();
        listChange_.tailIndex = drawList_.indices().size();
        for (size_t k = tail; k < items_.size(); ++k) {
            Item& item = items_[k];
            // Invisible items get a mark and a shape as well. If one appears later, its shape
            // differs, and the list can be cut at its mark to let it in.
            item.start = drawList_.mark();
            KeepShape(item);
            if (!item.drawn) continue;
            for (const Item::Run& run : item.runs) {
                drawList_.SetState(run.texture, item.clipped, item.clip);
                drawList_.AppendShape(run.vertices, run.indices);
            }
        }
    }
    drawListBuilt_ = true;
    ++drawListVersion_;
    return drawList_;
}

// Clearing walked_ alone would not do: EnsureWalk() carries over the meshes of whatever is still
// in items_.
void Canvas::ForgetCachedGeometry() {
    items_.clear();
    states_.clear();
    layout_.clear();
    walked_ = false;
    drawListBuilt_ = false;
}

// ---- Screen ----

void Canvas::ApplyScreen(Vector2 screen) {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Twice a frame: nothing to do while the screen, the scaling settings and the canvas's own
    // transform are as they were.
    if (screen == appliedScreen_ && rt->changeVersion() == appliedPose_ && scaleMode == appliedMode_ &&
        referenceResolution == appliedReference_ && matchWidthOrHeight == appliedMatch_ &&
        constantScaleFactor == appliedConstant_)
        return;
    float s = constantScaleFactor;
    if (scaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 &&
        referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
        // Blending logarithms makes doubling one side and halving the other cancel out. A 2160 x
        // 1920 screen against 1080 x 1920 gives logW = 1 and logH = 0: match 0 scales by 2, match
        // 1 by 1, and match 0.5 by 2^0.5, about 1.41.
        float logW = std::log2(screen.x / referenceResolution.x);
        float logH = std::log2(screen.y / referenceResolution.y);
        s = std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
    }
    // Written as a negation so that NaN is caught along with zero and negative factors, before the
    // division by s.
    if (!(s > 0.0f)) s = 1.0f;
    scaleFactor_ = s;

    // Writes only what differs: an unchanged screen must not mark the whole tree as moved.
    Vector2 size = screen / s;
    if (rt->anchorMin() != Vector2::zero) rt->SetAnchorMin(Vector2::zero);
    if (rt->anchorMax() != Vector2::zero) rt->SetAnchorMax(Vector2::zero);
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot(Vector2(0.5f, 0.5f));
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    Vector3 scale(s, s, 1.0f);
    // Divides out the parent's scale so that the canvas ends up at s in world space: s = 3 under a
    // parent scaled by 2 gives a local scale of 1.5. An axis the parent scales to zero is left
    // undivided.
    if (Transform* p = rt->parent()) {
        Vector3 ps = p->lossyScale();
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        scale = Vector3(div(s, ps.x), div(s, ps.y), div(1.0f, ps.z));
    }
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    if (rt->rotation() != Quaternion::identity) rt->SetRotation(Quaternion::identity);
    Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    if (rt->position() != centre) rt->SetPosition(centre);
    appliedScreen_ = screen;
    // Read after the writes above, so the canvas's own changes don't count as a move and the next
    // call can return early.
    appliedPose_ = rt->changeVersion();
    appliedMode_ = scaleMode;
    appliedReference_ = referenceResolution;
    appliedMatch_ = matchWidthOrHeight;
    appliedConstant_ = constantScaleFactor;
}

void Canvas::ForceUpdateCanvases() {
    if (UiSystem* s = UiSystem::Find()) s->RebuildCanvases();
}

void Canvas::Awake() {
    if (!rectTransform()) Log::Error("Canvas on '", gameObject()->name(), "' needs a RectTransform");
    UiSystem::Get();
}

// Places the canvas at once, so its rectangle matches the screen as soon as it is enabled. For a
// nested canvas ApplyScreen() returns without doing anything.
void Canvas::OnEnable() {
    UiSystem::Get().Register(this);
    ApplyScreen(UiInput::Get().screenSize());
}

// Uses Find() and accepts null, so a canvas can be disabled when there is no UiSystem left to
// unregister from.
void Canvas::OnDisable() {
    if (UiSystem* s = UiSystem::Find()) s->Unregister(this);
}

}  // namespace engine
