#pragma once
// UiSystem: the runtime service that runs the interface inside the frame loop. Created by the
// first Canvas. Two passes a frame:
//   PreUpdate (before any Update): root canvases follow the screen size, then the event system
//     raycasts the primary pointer and delivers pointer events (EventSystem.h).
//   LateUpdate hook (after every component's LateUpdate): each root canvas runs its layout
//     components and rebuilds its draw list; where a renderer draws, the lists go to it as 2D
//     batches (RenderSystem::SubmitOverlay, ordered by the canvases' sorting order), bitmaps
//     turned into textures through BitmapTextures.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList2D.h"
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
    std::vector<Canvas*> RootCanvases() const;

    EventSystem& eventSystem() { return *events_; }

    // The draw lists of the root canvases in drawing order.
    std::vector<const UiDrawList*> drawLists() const;

    void RunPreUpdate();
    // Layout and draw lists of every root canvas (also what ForceUpdateCanvases runs).
    void RebuildCanvases();
    // RebuildCanvases, then the lists to the renderer: once a frame, from the LateUpdate hook.
    void RunLateUpdate();
    // One draw list as the renderer's 2D batch.
    static DrawList2D ToBatch(const UiDrawList& list, BitmapTextures& textures);

private:
    std::vector<Ref<Canvas>> canvases_;
    std::unique_ptr<EventSystem> events_;
    int preHook_ = 0;
    int lateHook_ = 0;
};

}  // namespace engine
