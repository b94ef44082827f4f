#include "game/flow/StandInKnife.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/Controler.h"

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
            if (LevelKnife::Main() == this && m_ReadyToJump) m_Running = true;
        });
}

void StandInKnife::Update() {
    if (m_Running) transform()->Translate(Vector3(0, 0, speed * Time::deltaTime()), Space::World);
}

void StandInKnife::OnDestroy() {
    if (LevelKnife::Main() == this) LevelKnife::SetMain(nullptr);
}

}  // namespace game
