/*
 * Copies the main knife's fever state into the fill and colour of a bar, once a frame. Read clears
 * its outputs first, so without a knife or a fever the bar is drawn empty.
 */
#include "game/economy/FeverGauge.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/economy/Fever.h"
#include "game/economy/FeverV2.h"
#include "game/knife/DrawKnifePhysics.h"

namespace game {

REGISTER_COMPONENT(FeverGauge);

bool FeverGauge::Read(const DrawKnifePhysics* knife, float& value, bool& running) {
    value = 0.0f;
    running = false;
    if (!knife) return false;
    // FeverV2 is looked for first, and among the children since it sits on a child object; the
    // stepped Fever counts only when there is none.
    if (const FeverV2* v2 = knife->GetComponentInChildren<FeverV2>()) {
        value = v2->value;
        running = v2->active();
        return true;
    }
    if (const Fever* stepped = knife->GetComponent<Fever>()) {
        value = stepped->Progress01();
        running = stepped->m_FeverState == FeverState::InProgress;
        return true;
    }
    return false;
}

void FeverGauge::Start() {
    if (!RemoteConfigLoader::GameplayConfig.Fever) gameObject()->SetActive(false);
}

void FeverGauge::Update() {
    Image* image = fill.get();
    if (!image) return;
    float value = 0.0f;
    bool running = false;
    Read(DrawKnifePhysics::main(), value, running);
    // A running fever shows a full bar, whatever the gauge itself reads.
    image->SetFillAmount(running ? 1.0f : value);
    image->SetColor(running ? feverColor : chargingColor);
}

}  // namespace game
