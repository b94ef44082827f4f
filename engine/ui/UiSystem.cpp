#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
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
// Well within BitmapTextures::kEvictFrames.
constexpr uint64_t kKeepTexturesFrames = 60;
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
    rootsStructure_ = 0;
}

void UiSystem::Unregister(Canvas* canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c || c.get() == canvas; }),
                    canvases_.end());
    rootsStructure_ = 0;
}

const std::vector<Canvas*>& UiSystem::RootCanvases() const {
    // Asked for several times a frame: made again only when the hierarchy (which also covers
    // canvases enabled, disabled or destroyed) or a sorting order changed.
    const uint64_t structure = Runtime::Current().structureVersion();
    bool same = structure == rootsStructure_ && roots_.size() == rootOrders_.size();
    for (size_t k = 0; same && k < roots_.size(); ++k)
        same = roots_[k]->sortingOrder == rootOrders_[k];
    if (same) return roots_;
    roots_.clear();
    for (auto& c : canvases_)
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c.get());
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    rootOrders_.clear();
    for (Canvas* c : roots_)
        rootOrders_.push_back(c->sortingOrder);
    rootsStructure_ = structure;
    return roots_;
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
    // By index: the list is remade if placing a canvas changed the hierarchy.
    for (size_t k = 0; k < RootCanvases().size(); ++k)
        RootCanvases()[k]->ApplyScreen(input.screenSize());
    events_->Process(*this, input);
}

void UiSystem::RebuildCanvases() {
    // Layout only: draw lists are made when the renderer asks for them.
    Vector2 screen = UiInput::Get().screenSize();
    for (size_t k = 0; k < RootCanvases().size(); ++k) {
        Canvas* c = RootCanvases()[k];
        c->ApplyScreen(screen);
        c->Rebuild();
    }
}

void UiSystem::RunLateUpdate() {
    RebuildCanvases();
    const std::vector<Canvas*>& canvases = RootCanvases();
    // Draw lists are made only where a renderer draws (not in headless runs), and turned into
    // the renderer's batch again only when they changed.
    RenderSystem* renderer = Runtime::Current().FindService<RenderSystem>();
    if (!renderer || !renderer->drawing) {
        batches_.clear();
        return;
    }
    BitmapTextures& textures = BitmapTextures::Get();
    std::vector<Batch> next;
    next.reserve(canvases.size());
    for (Canvas* c : canvases) {
        const UiDrawList& list = c->drawList();
        if (list.empty()) continue;
        Batch batch;
        auto old = std::find_if(batches_.begin(), batches_.end(),
                                [&](const Batch& b) { return b.canvas == c->instanceId(); });
        if (old != batches_.end() && old->version == c->drawListVersion()) {
            batch = std::move(*old);
            RefreshTextures(batch, textures);
        } else {
            batch.canvas = c->instanceId();
            batch.version = c->drawListVersion();
            // The last batch's storage is reused once the renderer let go of it; when it is the
            // list just before this one, only what changed is copied.
            const bool reusable = old != batches_.end() && old->list && old->list.use_count() == 1;
            const Canvas::ListChange& change = c->lastListChange();
            if (reusable && old->version + 1 == c->drawListVersion() && !change.whole) {
                batch = std::move(*old);
                batch.version = c->drawListVersion();
                Patch(list, change, textures, *batch.list);
            } else {
                batch.canvas = c->instanceId();
                batch.version = c->drawListVersion();
                batch.list = reusable ? std::move(old->list) : std::make_shared<DrawList2D>();
                ToBatch(list, textures, *batch.list);
            }
            // The commands were made again (not when only vertices were written over).
            if (change.whole || change.tail || batch.bitmaps.size() != list.commands().size()) {
                batch.bitmaps.clear();
                batch.bitmapVersions.clear();
                for (const UiDrawCommand& cmd : list.commands()) {
                    const Bitmap* b = cmd.texture.texture ? nullptr : cmd.texture.bitmap;
                    batch.bitmaps.push_back(b);
                    batch.bitmapVersions.push_back(b ? b->version() : 0);
                }
                batch.texturesAskedAt = Time::frameCount();
            } else {
                RefreshTextures(batch, textures);
            }
        }
        renderer->SubmitOverlay(std::shared_ptr<const DrawList2D>(batch.list), c->sortingOrder);
        next.push_back(std::move(batch));
    }
    batches_ = std::move(next);
    textures.Sweep();
}

void UiSystem::RefreshTextures(Batch& batch, BitmapTextures& textures) {
    // The textures follow their bitmaps' pixels (a glyph atlas that grew), and are asked for now
    // and then so they are not dropped as unused.
    const bool keepAlive = Time::frameCount() - batch.texturesAskedAt >= kKeepTexturesFrames;
    for (size_t k = 0; k < batch.bitmaps.size(); ++k) {
        const Bitmap* b = batch.bitmaps[k];
        if (!b || (!keepAlive && b->version() == batch.bitmapVersions[k])) continue;
        batch.list->commands[k].texture = textures.For(*b);
        batch.bitmapVersions[k] = b->version();
    }
    if (keepAlive) batch.texturesAskedAt = Time::frameCount();
}

DrawList2D UiSystem::ToBatch(const UiDrawList& list, BitmapTextures& textures) {
    DrawList2D out;
    ToBatch(list, textures, out);
    return out;
}

void UiSystem::Patch(const UiDrawList& list, const Canvas::ListChange& change, BitmapTextures& textures,
                     DrawList2D& out) {
    for (const Canvas::ListChange::Range& r : change.patches) {
        std::memcpy(static_cast<void*>(out.vertices.data() + r.vertexBegin),
                    list.vertices().data() + r.vertexBegin, (r.vertexEnd - r.vertexBegin) * sizeof(Vertex2D));
        std::copy(list.indices().begin() + static_cast<std::ptrdiff_t>(r.indexBegin),
                  list.indices().begin() + static_cast<std::ptrdiff_t>(r.indexEnd),
                  out.indices.begin() + static_cast<std::ptrdiff_t>(r.indexBegin));
    }
    if (!change.tail) return;
    out.vertices.resize(list.vertices().size());
    if (out.vertices.size() > change.tailVertex)
        std::memcpy(static_cast<void*>(out.vertices.data() + change.tailVertex),
                    list.vertices().data() + change.tailVertex,
                    (out.vertices.size() - change.tailVertex) * sizeof(Vertex2D));
    out.indices.resize(change.tailIndex);
    out.indices.insert(out.indices.end(),
                       list.indices().begin() + static_cast<std::ptrdiff_t>(change.tailIndex),
                       list.indices().end());
    ConvertCommands(list, textures, out);
}

void UiSystem::ToBatch(const UiDrawList& list, BitmapTextures& textures, DrawList2D& out) {
    out.vertices.resize(list.vertices().size());
    // The same vertex layout on both sides: one copy.
    static_assert(sizeof(UiVertex) == sizeof(Vertex2D) && offsetof(UiVertex, uv) == offsetof(Vertex2D, uv) &&
                  offsetof(UiVertex, color) == offsetof(Vertex2D, color));
    if (!out.vertices.empty())
        std::memcpy(static_cast<void*>(out.vertices.data()), list.vertices().data(),
                    out.vertices.size() * sizeof(Vertex2D));
    out.indices = list.indices();
    ConvertCommands(list, textures, out);
}

void UiSystem::ConvertCommands(const UiDrawList& list, BitmapTextures& textures, DrawList2D& out) {
    out.commands.clear();
    // Commands alternate between a few bitmaps (the glyph atlas, a sprite sheet, white): each is
    // looked up once.
    constexpr int kRecent = 4;
    const Bitmap* recent[kRecent] = {};
    std::shared_ptr<Texture> recentTexture[kRecent];
    int next = 0;
    for (const UiDrawCommand& cmd : list.commands()) {
        DrawCommand2D c;
        c.texture = cmd.texture.texture;
        if (!c.texture && cmd.texture.bitmap) {
            int k = 0;
            while (k < kRecent && recent[k] != cmd.texture.bitmap)
                ++k;
            if (k == kRecent) {
                k = next;
                next = (next + 1) % kRecent;
                recent[k] = cmd.texture.bitmap;
                recentTexture[k] = textures.For(*cmd.texture.bitmap);
            }
            c.texture = recentTexture[k];
        }
        c.firstIndex = cmd.firstIndex;
        c.indexCount = cmd.indexCount;
        c.clip = cmd.clipped;
        c.clipRect = cmd.clip;
        out.commands.push_back(std::move(c));
    }
}

}  // namespace engine
