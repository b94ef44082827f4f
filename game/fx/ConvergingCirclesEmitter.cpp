/*
 * Builds up game time and, whenever one interval has passed, makes a ring as a child of this
 * object, gives it the start values and lets its CircleScript smooth towards the end values.
 */
#include "game/fx/ConvergingCirclesEmitter.h"

#include "engine/assets/ActionRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "game/fx/CircleScript.h"

namespace game {

REGISTER_COMPONENT(ConvergingCirclesEmitter);
REGISTER_ACTION(ConvergingCirclesEmitter, "Play", &ConvergingCirclesEmitter::Play);
REGISTER_ACTION(ConvergingCirclesEmitter, "Stop", &ConvergingCirclesEmitter::Stop);

void ConvergingCirclesEmitter::Awake() {
    m_IsPlaying = playOnAwake;
}

void ConvergingCirclesEmitter::Update() {
    if (!m_IsPlaying || rate <= 0.0f) return;
    TempsCircle += Time::deltaTime();
    if (TempsCircle < 1.0f / rate) return;
    // Subtracting the interval keeps the remainder, so the average rate holds: at 10 rings per
    // second, 0.13 s leaves 0.03. After a long frame the surplus is worked off one ring per frame.
    TempsCircle -= 1.0f / rate;
    if (!LineCircleRef) return;
    GameObject* ring = Instantiate(LineCircleRef, transform());
    if (!ring) return;
    ring->transform()->SetLocalPosition(Vector3(0.0f, 0.01f, 0.0f));
    Destroy(ring, kRingLifetime);
    CircleScript* circle = ring->GetComponent<CircleScript>();
    if (!circle) return;
    // The start values must be set first, because the smoothing begins from whatever the circle
    // holds.
    circle->SetRadius(startRadius);
    circle->SetWidth(startWidth);
    circle->SetTransparency(startAlpha);
    circle->ChangeRadius(endRadius, kSmoothTime);
    circle->ChangeWidth(endWidth, kSmoothTime);
    circle->ChangeTransparency(endAlpha, kSmoothTime);
}

}  // namespace game
