#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/ui/BitmapTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInput.h"

namespace engine {

namespace {
// After other PreUpdate hooks (input modules refresh their state first), and after other
// LateUpdate hooks, so layouts see the frame's final poses.
constexpr int kPreUpdateOrder = 100;
constexpr int kLateUpdateOrder = 1000;
}  // namespace

UiSystem::UiSystem() : events_(std::make_unique<EventSystem>()) {
    Runtime& rt = Runtime::Current();
    // Both passes count as the frame's interface time (RuntimeFrameTimes.h).
    preHook_ = rt.AddHook(
        Phase::PreUpdate, [this] { RunPreUpdate(); }, kPreUpdateOrder, TimeSlot::Interface);
    lateHook_ = rt.AddHook(
        Phase::LateUpdate, [this] { RunLateUpdate(); }, kLateUpdateOrder, TimeSlot::Interface);
}

UiSystem::~UiSystem() = default;

void UiSystem::Register(Canvas* canvas) {
    for (auto& c : canvases_)
        if (c.get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c || c.get() == canvas; }),
                    canvases_.end());
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (auto& c : canvases_)
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<const UiDrawList*> UiSystem::drawLists() const {
    std::vector<const UiDrawList*> out;
    for (Canvas* c : RootCanvases())
        out.push_back(&c->drawList());
    return out;
}

void UiSystem::RunPreUpdate() {
    UiInput& input = UiInput::Get();
    input.BeginFrame();
    for (Canvas* c : RootCanvases())
        c->ApplyScreen(input.screenSize());
    events_->Process(*this, input);
}

void UiSystem::RebuildCanvases() {
    Vector2 screen = UiInput::Get().screenSize();
    for (Canvas* c : RootCanvases()) {
        c->ApplyScreen(screen);
        c->Rebuild();
    }
}

void UiSystem::RunLateUpdate() {
    RebuildCanvases();
    auto canvases = RootCanvases();
    // Handed to the renderer only where one draws (not in headless runs).
    RenderSystem* renderer = Runtime::Current().FindService<RenderSystem>();
    if (!renderer || !renderer->drawing) return;
    BitmapTextures& textures = BitmapTextures::Get();
    for (Canvas* c : canvases) {
        const UiDrawList& list = c->drawList();
        if (list.empty()) continue;
        renderer->SubmitOverlay(ToBatch(list, textures), c->sortingOrder);
    }
    textures.Sweep();
}

DrawList2D UiSystem::ToBatch(const UiDrawList& list, BitmapTextures& textures) {
    DrawList2D out;
    out.vertices.reserve(list.vertices().size());
    for (const UiVertex& v : list.vertices())
        out.vertices.push_back({v.position, v.uv, v.color});
    out.indices = list.indices();
    for (const UiDrawCommand& cmd : list.commands()) {
        DrawCommand2D c;
        c.texture = cmd.texture.texture;
        if (!c.texture && cmd.texture.bitmap) c.texture = textures.For(*cmd.texture.bitmap);
        c.firstIndex = cmd.firstIndex;
        c.indexCount = cmd.indexCount;
        c.clip = cmd.clipped;
        c.clipRect = cmd.clip;
        out.commands.push_back(std::move(c));
    }
    return out;
}

}  // namespace engine
