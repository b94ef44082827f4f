/*
 * Finds a section's killers once, then measures them anew on each query. Collect stores the
 * sources, Spans turns each enabled, watched one into a z range and a centre, and MarginsFor gives
 * the distances by which a caller widens that range. Spans appends without clearing, so the scans
 * of several sections can fill one list.
 */
#include "game/bot/HazardScan.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/knife/Killer.h"
#include "game/lines/RidableLine.h"

namespace game {

bool HazardScan::Watched(KillerType type) {
    switch (type) {
        case KillerType::CIRCULAR_BLADE:
        case KillerType::IRON_TRUNK:
        case KillerType::WALL:
        case KillerType::FIRE:
            return true;
        // The water lies under the whole track; broken spirals and knives are not hazards ahead.
        case KillerType::WATER:
        case KillerType::BROKEN_SPIRAL:
        case KillerType::DRAW_KNIFE:
            return false;
    }
    // Reached only by a value outside the listed kinds: it counts as a hazard, and the default
    // case of MarginsFor covers it.
    return true;
}

ReleaseMargins HazardScan::MarginsFor(KillerType type, float speed) {
    // The floor keeps a speed-based margin for a knife at rest: a blade gives 0.8 units before it
    // at speed 0 and 3.5 at speed 10.
    const float v = std::max(speed, 1.0f);
    switch (type) {
        case KillerType::CIRCULAR_BLADE:
            return {0.3f * v + 0.5f, 0.5f};
        case KillerType::IRON_TRUNK:
            return {0.3f * v + 0.5f, 0.3f};
        case KillerType::WALL:
            return {0.4f * v + 3.0f, 1.0f};
        case KillerType::FIRE:
            return {0.2f * v + 1.0f, 0.5f};
        default:
            return {0.3f * v + 0.5f, 0.5f};
    }
}

void HazardScan::Collect(GameObject* section) {
    if (!section) return;
    for (Component* c : section->GetComponentsInChildren<Component>(true)) {
        auto* killer = dynamic_cast<Killer*>(c);
        if (!killer || dynamic_cast<DrawKnifePhysics*>(c)) continue;
        // The raw killer pointer is good only while the component lives, so Spans tests the Ref
        // before using it.
        m_Sources.push_back({Ref<Component>(c), killer});
    }
}

void HazardScan::Spans(std::vector<HazardSpan>& out) const {
    for (const Source& s : m_Sources) {
        Component* c = s.component.get();
        if (!c || !c->isActiveAndEnabled() || !Watched(s.killer->type())) continue;
        HazardSpan span;
        span.type = s.killer->type();
        GameObject* go = c->gameObject();
        bool any = false;
        Vector3 lo, hi;
        auto grow = [&](Vector3 p) {
            // The first point sets both corners, so the box never stretches to include the origin.
            lo = any ? Vector3::Min(lo, p) : p;
            hi = any ? Vector3::Max(hi, p) : p;
            any = true;
        };
        if (auto* rail = go->GetComponent<RidableLine>(); rail && rail->line && rail->line->count() >= 2) {
            const LineMeshRenderer* l = rail->line.get();
            grow(l->transform()->TransformPoint(l->positions.front().position));
            grow(l->transform()->TransformPoint(l->positions.back().position));
        } else {
            for (Collider* col : go->GetComponentsInChildren<Collider>()) {
                const Bounds b = col->bounds();
                grow(b.min());
                grow(b.max());
            }
        }
        if (!any) {
            grow(go->transform()->position() - Vector3::one * 0.5f);
            grow(go->transform()->position() + Vector3::one * 0.5f);
        }
        // The corners are sorted per axis, so a rail whose points run backwards in z still gives a
        // zStart no greater than zEnd.
        span.zStart = lo.z;
        span.zEnd = hi.z;
        span.center = (lo + hi) * 0.5f;
        out.push_back(span);
    }
}

}  // namespace game
