/*
 * Answers a query by gathering the candidate killers, filtering them by kind, measuring the z
 * extent of each one's colliders and keeping the smallest distance. Nothing is kept between calls,
 * so each query reads the colliders where they are at that moment.
 */
#include "game/hazards/HazardQuery.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelTrack.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/knife/Killer.h"

namespace game {

namespace {

// Killers under the main track's sections, or in the whole scene without a main track.
std::vector<Killer*> Candidates() {
    std::vector<Killer*> out;
    LevelManager* levels = LevelManager::instance;
    LevelTrack* track = levels ? levels->mainPath.get() : nullptr;
    if (!track) return Runtime::Current().FindObjectsOfType<Killer>();
    for (int i = 0; i < track->SectionCount(); ++i)
        if (Transform* section = track->SectionTransform(i))
            for (Killer* k : section->gameObject()->GetComponentsInChildren<Killer>())
                out.push_back(k);
    return out;
}

// The z extent of the enabled colliders on the killer's object and below.
bool Zone(GameObject* object, float& zMin, float& zMax) {
    // Tells the first enabled collider, whose bounds seed the extent, from later ones that widen
    // it. Without it the caller's starting zeros would stretch the zone to z 0.
    bool any = false;
    for (Collider* c : object->GetComponentsInChildren<Collider>()) {
        // Colliders switched off, such as a broken wall's blockers, no longer count towards the
        // zone.
        if (!c->isActiveAndEnabled()) continue;
        const Bounds b = c->bounds();
        if (!any) {
            zMin = b.min().z;
            zMax = b.max().z;
            any = true;
        } else {
            zMin = std::min(zMin, b.min().z);
            zMax = std::max(zMax, b.max().z);
        }
    }
    return any;
}

}  // namespace

bool HazardQuery::NearestKillerAhead(float distance, HazardHit& hit, unsigned kinds) {
    DrawKnifePhysics* knife = DrawKnifePhysics::main();
    if (!knife) return false;
    return NearestKillerAhead(knife->transform()->position(), distance, hit, kinds);
}

bool HazardQuery::NearestKillerAhead(Vector3 from, float distance, HazardHit& hit, unsigned kinds) {
    bool found = false;
    for (Killer* killer : Candidates()) {
        if (!(kinds & Bit(killer->type()))) continue;
        auto* component = dynamic_cast<Component*>(killer);
        // The knife itself is skipped, or it would find itself at distance 0.
        if (!component || component == static_cast<Component*>(DrawKnifePhysics::main())) continue;
        float zMin = 0.0f, zMax = 0.0f;
        if (!Zone(component->gameObject(), zMin, zMax)) continue;
        // Zones that just touch either end still count. From z 10 with distance 5, a zone 15 to 17
        // is kept and one 6 to 9 is dropped.
        if (zMax < from.z || zMin > from.z + distance) continue;
        const float d = std::max(0.0f, zMin - from.z);
        // On equal distances the first one found stays. `hit` is written only for a match, so it
        // keeps its old contents when the result is false.
        if (found && d >= hit.distance) continue;
        hit = {killer, component->gameObject(), killer->type(), d};
        found = true;
    }
    return found;
}

}  // namespace game
