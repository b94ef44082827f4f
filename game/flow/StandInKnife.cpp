/*
 * Claims the main-knife slot in Awake, then moves from the first accepted jump until StopPhysic
 * clears the running flag. Ownership of the slot is checked at each jump and on destruction, so a
 * duplicate neither runs nor clears another knife's registration.
 */
#include "game/flow/StandInKnife.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/Controler.h"
#include "game/fx/HapticManager.h"
#include "game/fx/SoundManager.h"

namespace game {

REGISTER_COMPONENT(StandInKnife);

void StandInKnife::Awake() {
    if (LevelKnife::Main()) {
        Destroy(gameObject());
        return;
    }
    LevelKnife::SetMain(this);
}

void StandInKnife::Start() {
    if (Controler::instance)
        m_Jump = Controler::instance->onJumpForward.Subscribe([this] {
            // The ready flag starts false, so jumps are ignored until SetReadyToJump(true) has
            // been called.
            if (LevelKnife::Main() != this || !m_ReadyToJump) return;
            m_Running = true;
            // The knife's jump feedback, so a run with the stand-in sounds like one.
            if (HapticManager* haptics = HapticManager::instance) haptics->LightImpact(10, 0.0f);
            if (SoundManager* sound = SoundManager::instance)
                sound->PlaySound(sound->jump, transform()->position());
        });
}

void StandInKnife::Update() {
    if (m_Running) transform()->Translate(Vector3(0, 0, speed * Time::deltaTime()), Space::World);
}

void StandInKnife::OnDestroy() {
    if (LevelKnife::Main() == this) LevelKnife::SetMain(nullptr);
}

}  // namespace game
