/*
 * Reacts to a knife closing inside the trunk with a vibration, a knife release, a control lock and
 * a colour flash. Awake fetches the rail and renderer, Start hooks OnKnifeInside to the rail's
 * event, and OnDisable unhooks it.
 */
#include "game/carving/ChallengeTrunkObstacle.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/flow/Controler.h"
#include "game/fx/HapticManager.h"

namespace game {

REGISTER_COMPONENT(ChallengeTrunkObstacle);

void ChallengeTrunkObstacle::Awake() {
    ridableLine = GetComponent<RidableLine>();
    myRenderer = GetComponent<MeshRenderer>();
    if (RidableLine* line = ridableLine.get())
        if (LineMeshRenderer* tube = line->line.get()) tube->Refresh();
}

void ChallengeTrunkObstacle::Start() {
    if (RidableLine* line = ridableLine.get())
        m_Inside =
            line->onDrawKnifeInside.Subscribe([this](DrawKnifePhysics* knife) { OnKnifeInside(knife); });
}

void ChallengeTrunkObstacle::OnDisable() {
    m_Inside.Unsubscribe();
}

void ChallengeTrunkObstacle::OnKnifeInside(DrawKnifePhysics*) {
    if (HapticManager* haptics = HapticManager::instance) haptics->Vibrate(HapticPattern::Warning, 100, 1.0f);
    if (Controler* controls = Controler::instance) {
        controls->GrowDrawKnife();
        controls->LockControls(kLockSeconds);
    }
    MeshRenderer* renderer = myRenderer.get();
    // Calling front() on an empty list would be undefined, so a renderer without materials gets no
    // flash.
    if (!renderer || renderer->sharedMaterials().empty()) return;
    // The tween may outlive the trunk. A weak pointer lets its callbacks run without keeping the
    // material alive: once it is gone, the getter answers white and the setter does nothing.
    std::weak_ptr<Material> weak = renderer->sharedMaterials().front();
    To(
        [weak] {
            auto m = weak.lock();
            return m ? m->color() : Color::white;
        },
        [weak](Color c) {
            if (auto m = weak.lock()) m->SetColor(c);
        },
        Color(1, 1, 1, 1), 0.25f)
        .SetEase(Ease::Flash, 4.0f)
        .SetTarget(renderer->sharedMaterial());
}

}  // namespace game
