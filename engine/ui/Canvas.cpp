#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

struct WalkState {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

void Walk(const GameObject* go, WalkState s, std::vector<Canvas::GraphicEntry>& out) {
    if (!go->activeInHierarchy()) return;
    for (auto* g : go->GetComponents<CanvasGroup>()) {
        if (!g->isActiveAndEnabled()) continue;
        if (g->ignoreParentGroups) {
            s.alpha = g->alpha;
            s.blocks = g->blocksRaycasts;
        } else {
            s.alpha *= g->alpha;
            s.blocks = s.blocks && g->blocksRaycasts;
        }
    }
    for (auto* m : go->GetComponents<RectMask2D>()) {
        if (!m->isActiveAndEnabled()) continue;
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        if (!rt) continue;
        Rect r = rt->worldRect();
        s.clip = s.clipped ? Intersect(s.clip, r) : r;
        s.clipped = true;
    }
    for (auto* g : go->GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back({g, s.alpha, s.blocks, s.clipped, s.clip});
    for (auto& child : go->children())
        Walk(child.get(), s, out);
}
}  // namespace

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject()->parentObject(); o; o = o->parentObject())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* o = gameObject()->parentObject(); o; o = o->parentObject())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

std::vector<Canvas::GraphicEntry> Canvas::CollectGraphics() const {
    std::vector<GraphicEntry> out;
    Walk(gameObject(), WalkState{}, out);
    return out;
}

void Canvas::ApplyScreen(Vector2 screen) {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float s = constantScaleFactor;
    if (scaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 &&
        referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
        float logW = std::log2(screen.x / referenceResolution.x);
        float logH = std::log2(screen.y / referenceResolution.y);
        s = std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
    }
    if (!(s > 0.0f)) s = 1.0f;
    scaleFactor_ = s;

    // Writes only what differs: an unchanged screen must not mark the whole tree as moved.
    Vector2 size = screen / s;
    if (rt->anchorMin() != Vector2::zero) rt->SetAnchorMin(Vector2::zero);
    if (rt->anchorMax() != Vector2::zero) rt->SetAnchorMax(Vector2::zero);
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot(Vector2(0.5f, 0.5f));
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    Vector3 scale(s, s, 1.0f);
    if (Transform* p = rt->parent()) {
        Vector3 ps = p->lossyScale();
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        scale = Vector3(div(s, ps.x), div(s, ps.y), div(1.0f, ps.z));
    }
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    if (rt->rotation() != Quaternion::identity) rt->SetRotation(Quaternion::identity);
    Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    if (rt->position() != centre) rt->SetPosition(centre);
}

void Canvas::Rebuild() {
    if (!isRootCanvas()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::RebuildTree(rt);
    drawList_.Clear();
    for (const GraphicEntry& e : CollectGraphics()) {
        Color mul = e.graphic->tint();
        mul.a *= e.alpha;
        if (mul.a <= 0.0f) continue;
        scratch_.Clear();
        e.graphic->PopulateMesh(scratch_);
        const Matrix4x4& m = e.graphic->transform()->localToWorldMatrix();
        for (const UiMesh::Part& part : scratch_.parts()) {
            if (part.indices.empty()) continue;
            UiTexture tex = part.texture;
            if (!tex.bitmap && !tex.texture) tex.bitmap = Bitmap::White().get();
            drawList_.SetState(tex, e.clipped, e.clip);
            uint32_t base = drawList_.BeginShape();
            for (size_t i = 0; i < part.positions.size(); ++i) {
                Vector3 p = m.MultiplyPoint3x4(part.positions[i]);
                Color c = Color(part.colors[i]) * mul;
                drawList_.AddVertex({Vector2(p.x, p.y), part.uvs[i], Color32(c)});
            }
            for (size_t i = 0; i + 2 < part.indices.size(); i += 3)
                drawList_.AddTriangle(base, part.indices[i], part.indices[i + 1], part.indices[i + 2]);
        }
    }
}

void Canvas::ForceUpdateCanvases() {
    if (UiSystem* s = UiSystem::Find()) s->RebuildCanvases();
}

void Canvas::Awake() {
    if (!rectTransform()) Log::Error("Canvas on '", gameObject()->name(), "' needs a RectTransform");
    UiSystem::Get();
}

void Canvas::OnEnable() {
    UiSystem::Get().Register(this);
    ApplyScreen(UiInput::Get().screenSize());
}

void Canvas::OnDisable() {
    if (UiSystem* s = UiSystem::Find()) s->Unregister(this);
}

}  // namespace engine
