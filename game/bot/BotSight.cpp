/*
 * Builds a fresh BotView on each call from the main knife and cached per-section lists. Look calls
 * Refresh first, which matches the track's current sections against the cache, then takes the
 * hazard spans, the knife's state and the nearest trunk start ahead. Trunks that carry a watched
 * Killer are kept out of the trunk lists, so they never count as something to carve.
 */
#include "game/bot/BotSight.h"

#include <algorithm>

#include "game/flow/LevelManager.h"
#include "game/knife/DrawKnifeWhorlix.h"
#include "game/knife/Killer.h"
#include "game/lines/RidableLine.h"

namespace game {

bool BotSight::IsHazardousTrunk(const RidableLine& rail) {
    for (Component* c : rail.gameObject()->GetComponents<Component>())
        if (auto* k = dynamic_cast<Killer*>(c); k && HazardScan::Watched(k->type())) return true;
    return false;
}

void BotSight::Refresh() {
    LevelManager* levels = LevelManager::instance;
    LevelTrack* track = levels ? levels->mainPath.get() : nullptr;
    std::vector<GameObject*> now;
    if (track)
        for (int i = 0; i < track->SectionCount(); ++i)
            if (Transform* t = track->SectionTransform(i)) now.push_back(t->gameObject());
    // Sections change as they stream; their hazards may come later than they do (placed by
    // their own components), so the lists are also made again twice a second.
    const float time = Time::time();
    if (now == m_Seen && time - m_MadeAt < kRescan) return;
    // Same sections but the time is up: emptying the cache leaves the loop below nothing to keep,
    // so every section is scanned again.
    if (now == m_Seen) m_Sections.clear();
    m_Seen = now;
    m_MadeAt = time;
    std::vector<SectionView> kept;
    for (GameObject* go : now) {
        auto old = std::find_if(m_Sections.begin(), m_Sections.end(),
                                [go](const SectionView& s) { return s.section.get() == go; });
        // A section seen before moves its lists over without a new scan; one that left the track
        // goes away with the old vector.
        if (old != m_Sections.end()) {
            kept.push_back(std::move(*old));
            continue;
        }
        SectionView view;
        view.section = go;
        for (RidableLine* rail : go->GetComponentsInChildren<RidableLine>(true))
            if (rail->trunk && !IsHazardousTrunk(*rail)) view.trunks.emplace_back(rail);
        view.hazards.Collect(go);
        kept.push_back(std::move(view));
    }
    m_Sections = std::move(kept);
}

void BotSight::Look(BotView& out) {
    out = BotView();
    Refresh();
    auto* knife = dynamic_cast<DrawKnifeWhorlix*>(DrawKnifePhysics::main());
    // Done before the knife check, so the view lists hazards even when there is no knife.
    for (const SectionView& s : m_Sections)
        s.hazards.Spans(out.hazards);
    if (!knife) return;
    out.knife = true;
    out.alive = !knife->isDead;
    out.ready = knife->readyToJump();
    out.position = knife->rb ? knife->rb->position() : knife->transform()->position();
    const Vector3 velocity = knife->velocity();
    // Nearly at rest the velocity gives no usable direction, so world forward stands in for it.
    const Vector3 heading = velocity.magnitude() > 0.01f ? Vector3::Normalize(velocity) : Vector3::forward;
    RidableLine* rail = knife->currentRidableLine.get();
    out.onLine = rail != nullptr;
    out.speed = rail ? rail->v : velocity.magnitude();
    out.stuck = !rail && velocity.magnitude() < 0.1f && knife->jumpsAvailable > 0 && out.ready;
    if (rail && rail->trunk && rail->x < rail->lenght() && !IsHazardousTrunk(*rail)) {
        out.onTrunk = true;
        // A negative x counts as the start: with length 10 and x at -1, 10 units are left, not 11.
        out.trunkLeft = rail->lenght() - std::max(rail->x, 0.0f);
    }
    for (const SectionView& s : m_Sections) {
        for (const Ref<RidableLine>& ref : s.trunks) {
            const RidableLine* t = ref.get();
            if (!t || t == rail || !t->line || t->line->count() < 2) continue;
            const LineMeshRenderer* l = t->line.get();
            const Vector3 start = l->transform()->TransformPoint(l->positions.front().position);
            const Vector3 to = start - out.position;
            const float along = Vector3::Dot(to, heading);
            if (along < -0.5f || along > kLookAhead) continue;
            if ((to - heading * along).magnitude() > kSideways) continue;
            // Starts up to 0.5 behind the knife get this far; the clamp makes one 0.3 behind read
            // as 0, already reached, instead of a negative distance.
            out.nextTrunk = std::min(out.nextTrunk, std::max(along, 0.0f));
        }
    }
}

}  // namespace game
