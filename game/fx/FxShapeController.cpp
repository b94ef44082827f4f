/*
 * Wraps one effect around the knife's outline by keeping a child effect per edge. SetShape drives
 * it all: AdaptChildren matches the number of children to the points, Place puts each on its edge,
 * and Activate marks the whole as on. m_FxControllers is the list all of these steps share.
 */
#include "game/fx/FxShapeController.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/lines/RidableLine.h"

namespace game {

REGISTER_COMPONENT(FxShapeController);

namespace {
// False when there is no main knife or it rides no line; Place then uses kScale.
bool MainKnifeDigsItsLine() {
    DrawKnifePhysics* knife = DrawKnifePhysics::main();
    RidableLine* line = knife ? knife->currentRidableLine.get() : nullptr;
    return line && line->isDigging;
}
}  // namespace

void FxShapeController::SetShape(const FxShape& shape) {
    AdaptChildren(static_cast<int>(shape.CurrentShape.size()));
    Place(shape.CurrentShape);
    Activate();
}

void FxShapeController::AdaptChildren(int count) {
    // Children destroyed by someone else are forgotten first.
    std::erase_if(m_FxControllers, [](const Ref<FxController>& c) { return !c; });
    // The purge above lets the last entry be used here without a null check.
    while (static_cast<int>(m_FxControllers.size()) > count) {
        FxController* extra = m_FxControllers.back().get();
        extra->DeActivate();
        Destroy(extra->gameObject(), 2.0f);
        m_FxControllers.pop_back();
    }
    while (static_cast<int>(m_FxControllers.size()) < count) {
        GameObject* copy =
            m_FxControllerTemplate ? Instantiate(m_FxControllerTemplate, transform()) : nullptr;
        FxController* child = copy ? copy->GetComponent<FxController>() : nullptr;
        // Returning is what ends the loop: a failed copy adds nothing to the list, so the count
        // would never be reached. The children made so far stay.
        if (!child) {
            if (copy) Destroy(copy);
            Log::Error("FxShapeController '", gameObject()->name(), "': its template has no FxController");
            return;
        }
        // When the effect is already on, Activate returns early and would not reach a new child,
        // so it is started here.
        child->Activate();
        m_FxControllers.emplace_back(child);
    }
}

void FxShapeController::Place(const std::vector<Vector2>& points) {
    const int k = static_cast<int>(m_FxControllers.size());
    const int n = static_cast<int>(points.size());
    if (k == 0 || n == 0) return;
    // With 8 children each gets 12, which makes 96 for the ring.
    const int emission = static_cast<int>(std::floor(100.0f / static_cast<float>(k)));
    const float s = MainKnifeDigsItsLine() ? kScaleDigging : kScale;
    for (int i = 0; i < k && i < n; ++i) {
        FxController* child = m_FxControllers[i].get();
        // The modulo closes the ring: the last point pairs with point 0. At scale 2, points (1, 0)
        // and (0, 1) become (2, 0) and (0, 2), giving the middle (1, 1), an angle of 135 degrees
        // and a width of about 1.41.
        const Vector2 a = points[i] * s, b = points[(i + 1) % n] * s;
        const Vector2 mid = (a + b) * 0.5f, d = b - a;
        // The signed angle from the local right axis to the edge, about the local forward axis.
        const float theta = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        Transform* t = child->transform();
        t->SetLocalPosition(Vector3(mid.x, mid.y, 0.0f));
        t->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, theta));
        child->SetWidth(d.magnitude() / 2.0f);
        child->SetEmission(emission);
    }
}

void FxShapeController::Activate() {
    if (m_IsActive) return;
    m_IsActive = true;
    for (auto& c : m_FxControllers)
        if (FxController* f = c.get()) f->Activate();
}

void FxShapeController::DeActivate() {
    if (!m_IsActive) return;
    m_IsActive = false;
    for (auto& c : m_FxControllers)
        if (FxController* f = c.get()) f->DeActivate();
}

}  // namespace game
