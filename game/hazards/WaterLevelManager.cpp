/*
 * Rescans the whole chain whenever the main track gains or loses an element, and stores the
 * minimum y as the base of the target height. The handlers capture this object, so OnDestroy drops
 * them.
 */
#include "game/hazards/WaterLevelManager.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/LevelManager.h"
#include "game/track/AdvancedSection.h"
#include "game/track/Path3D.h"

namespace game {

REGISTER_COMPONENT(WaterLevelManager);

WaterLevelManager* WaterLevelManager::instance = nullptr;

void WaterLevelManager::Awake() {
    instance = this;
}

void WaterLevelManager::OnDestroy() {
    m_PathEvents.Clear();
    // A later Awake may have taken over the pointer, so only its current holder clears it.
    if (instance == this) instance = nullptr;
}

void WaterLevelManager::Start() {
    LevelManager* levels = LevelManager::instance;
    if (!levels) return;
    auto* path = dynamic_cast<Path3D*>(levels->mainPath.get());
    if (!path) return;
    m_Path = path;
    m_PathEvents += path->OnPathElementAdded.Subscribe([this](PathElement&) { OnPathChanged(true); });
    m_PathEvents += path->OnPathElementRemoved.Subscribe([this](PathElement&) { OnPathChanged(false); });
}

bool WaterLevelManager::LowestWaterPoint(const Path3D& path, float& out) {
    if (path.count() == 0) return false;
    float lowest = Mathf::Infinity;
    for (int i = 0; i < path.count(); ++i) {
        const PathElement& element = *path.path[static_cast<size_t>(i)];
        if (auto* section = dynamic_cast<const AdvancedSection*>(element.section.get())) {
            lowest = std::min(lowest, element.GetFinalPosition(section->waterPosition()).y);
            continue;
        }
        lowest = std::min(lowest, element.endPosition().y);
        // Only the first element adds its start: a start at 2 with ends at 3 and 4 gives 2.
        if (i == 0) lowest = std::min(lowest, element.startPosition().y);
    }
    out = lowest;
    return true;
}

void WaterLevelManager::OnPathChanged(bool added) {
    Path3D* path = m_Path.get();
    if (!path) return;
    float lowest = 0.0f;
    // An emptied chain keeps the last height.
    if (!LowestWaterPoint(*path, lowest)) return;
    _height = lowest;
    // With no subscriber isInit stays false, so a later addition can still raise the event. The
    // height is stored first because handlers read it.
    if (added && !isInit && !OnInit.empty()) {
        isInit = true;
        OnInit.Invoke();
    }
}

}  // namespace game
