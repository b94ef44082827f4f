/*
 * Passes width and on/off calls on to the trails that Awake gathered. Trails added after Awake are
 * not reached, and each reference is resolved on every call so that a trail that is gone is
 * skipped.
 */
#include "game/fx/TrailRendererController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(TrailRendererController);

void TrailRendererController::Awake() {
    m_TrailRenderers.clear();
    for (TrailRenderer* t : GetComponentsInChildren<TrailRenderer>(true))
        m_TrailRenderers.emplace_back(t);
}

// A width of 2 gives 2 at the start and 1.5 at the end.
void TrailRendererController::SetWidth(float _Width) {
    for (auto& r : m_TrailRenderers)
        if (TrailRenderer* t = r.get()) {
            t->startWidth = _Width;
            t->endWidth = 0.75f * _Width;
        }
}

void TrailRendererController::Activate() {
    m_IsActive = true;
    for (auto& r : m_TrailRenderers)
        if (TrailRenderer* t = r.get()) t->emitting = true;
}

void TrailRendererController::DeActivate() {
    m_IsActive = false;
    for (auto& r : m_TrailRenderers)
        if (TrailRenderer* t = r.get()) t->emitting = false;
}

}  // namespace game
