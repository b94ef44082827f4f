/*
 * Routes the controller's two jump events to the inherited jumps, after the base Start has run.
 * The controller is looked up only there, so it must exist by then.
 */
#include "game/knife/DrawKnifeFlappyBird.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/Controler.h"

namespace game {

REGISTER_COMPONENT(DrawKnifeFlappyBird);

void DrawKnifeFlappyBird::Start() {
    DrawKnifePhysics::Start();
    if (Controler* controls = Controler::instance) {
        m_Controls += controls->onJumpForward.Subscribe([this] { JumpForward(); });
        m_Controls += controls->onJumpBackward.Subscribe([this] { JumpBackward(); });
    }
}

void DrawKnifeFlappyBird::OnDisable() {
    DrawKnifePhysics::OnDisable();
    m_Controls.Clear();
}

}  // namespace game
