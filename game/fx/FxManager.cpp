/*
 * Keeps the latest outline the knife sent and hands it to whichever effects are on. The
 * subscription made in Awake delivers outlines to OnShapeUpdate, which stores them in
 * m_CurrentShape; active controllers get the shape at once, the others when ActivateFx switches
 * them on.
 */
#include "game/fx/FxManager.h"

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/knife/DrawKnife.h"

namespace game {

REGISTER_COMPONENT(FxManager);
REGISTER_ACTION(FxManager, "ActivateFx", &FxManager::ActivateFx);
REGISTER_ACTION(FxManager, "DeactivateFx", &FxManager::DeactivateFx);
REGISTER_ACTION(FxManager, "DeActivateAll", &FxManager::DeActivateAll);

void FxManager::Awake() {
    // Without a knife among the parents nothing is subscribed, and m_CurrentShape keeps no points.
    if (DrawKnife* knife = GetComponentInParent<DrawKnife>(true))
        m_ShapeUpdate =
            knife->OnShapeUpdate.Subscribe([this](const std::vector<Vector2>& p) { OnShapeUpdate(p); });
    m_CurrentShape = FxShape{};
    m_Controllers = {{FxTypes::Fire, m_FxFireTemplate},
                     {FxTypes::Smoke, m_FxSmokeTemplate},
                     {FxTypes::Rainbow, m_FxRainbow}};
}

void FxManager::Start() {
    DeActivateAll();
}

void FxManager::OnShapeUpdate(const std::vector<Vector2>& outline) {
    // An empty outline would make SetShape drop every child, so the last usable one is kept.
    if (outline.empty()) return;
    m_CurrentShape.CurrentShape = outline;
    // SetShape also switches an effect on, so inactive controllers have to be skipped here.
    for (auto& [type, ref] : m_Controllers)
        if (FxShapeController* c = ref.get(); c && c->IsActive()) c->SetShape(m_CurrentShape);
}

FxShapeController* FxManager::GetController(FxTypes type) const {
    if (type == FxTypes::None) return nullptr;
    auto it = m_Controllers.find(type);
    return it != m_Controllers.end() ? it->second.get() : nullptr;
}

void FxManager::ActivateFx(FxTypes type) {
    if (FxShapeController* c = GetController(type)) {
        // Before the first outline this shape is empty: the effect turns active without children
        // and gets them at the next OnShapeUpdate.
        c->SetShape(m_CurrentShape);
        c->Activate();
    }
}

void FxManager::DeactivateFx(FxTypes type) {
    if (FxShapeController* c = GetController(type)) c->DeActivate();
}

void FxManager::DeActivateAll() {
    for (auto& [type, ref] : m_Controllers)
        if (FxShapeController* c = ref.get(); c && c->IsActive()) c->DeActivate();
}

void FxManager::SetFxShape(FxShapeController* controller, const FxShape& shape) {
    if (controller) controller->SetShape(shape);
}

}  // namespace game
