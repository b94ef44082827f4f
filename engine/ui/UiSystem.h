#pragma once
// UiSystem: the runtime service that runs the interface inside the frame loop. Created by the
// first Canvas. Two passes a frame:
//   PreUpdate (before any Update): root canvases follow the screen size, then the event system
//     raycasts the primary pointer and delivers pointer events (EventSystem.h).
//   LateUpdate hook (after every component's LateUpdate): each root canvas runs its layout
//     components; where a renderer draws, each canvas brings its draw list up to date (only what
//     changed, see Canvas.h) and the lists go to it as 2D batches (RenderSystem::SubmitOverlay,
//     ordered by the canvases' sorting order), bitmaps turned into textures through
//     BitmapTextures. A list that did not change is handed over from the last frame's batch.
// Both passes count as the frame's interface time (Runtime::lastFrameTimes).
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Canvas;
class EventSystem;
class BitmapTextures;

class UiSystem : public RuntimeService {
public:
    UiSystem();
    ~UiSystem() override;
    static UiSystem& Get() { return Runtime::Current().Service<UiSystem>(); }
    static UiSystem* Find() {
        return Runtime::HasCurrent() ? Runtime::Current().FindService<UiSystem>() : nullptr;
    }

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Enabled root canvases, lowest sorting order first (equal orders: first enabled first).
    // Valid until the hierarchy or a sorting order changes.
    const std::vector<Canvas*>& RootCanvases() const;

    EventSystem& eventSystem() { return *events_; }

    // The draw lists of the root canvases in drawing order.
    std::vector<const UiDrawList*> drawLists() const;

    void RunPreUpdate();
    // Layout of every root canvas (also what ForceUpdateCanvases runs).
    void RebuildCanvases();
    // RebuildCanvases, then the draw lists to the renderer: once a frame, from the LateUpdate hook.
    void RunLateUpdate();
    // One draw list as the renderer's 2D batch.
    static DrawList2D ToBatch(const UiDrawList& list, BitmapTextures& textures);
    // The same into an existing batch, reusing its storage.
    static void ToBatch(const UiDrawList& list, BitmapTextures& textures, DrawList2D& out);
    // Brings the batch of the list's previous version up to date with what changed.
    static void Patch(const UiDrawList& list, const Canvas::ListChange& change, BitmapTextures& textures,
                      DrawList2D& out);

private:
    static void ConvertCommands(const UiDrawList& list, BitmapTextures& textures, DrawList2D& out);

public:
private:
    std::vector<Ref<Canvas>> canvases_;
    // RootCanvases as of the structure version and sorting orders it was made with.
    mutable std::vector<Canvas*> roots_;
    mutable std::vector<int> rootOrders_;
    mutable uint64_t rootsStructure_ = 0;
    // Last frame's batches, by canvas instance id, with the draw-list version they were made from
    // and the bitmap each command samples (null for a renderer texture).
    struct Batch {
        uint64_t canvas = 0;
        uint64_t version = 0;
        std::shared_ptr<DrawList2D> list;
        std::vector<const Bitmap*> bitmaps;
        std::vector<uint64_t> bitmapVersions;  // as last copied to their textures
        uint64_t texturesAskedAt = 0;          // frame
    };
    std::vector<Batch> batches_;
    static void RefreshTextures(Batch& batch, BitmapTextures& textures);
    std::unique_ptr<EventSystem> events_;
    int preHook_ = 0;
    int lateHook_ = 0;
};

}  // namespace engine
