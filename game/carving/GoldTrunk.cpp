/*
 * Turns carved distance into money, carrying the unpaid remainder in moneyLenght from frame to
 * frame.
 */
#include "game/carving/GoldTrunk.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/economy/MoneyManager.h"
#include "game/fx/SoundManager.h"
#include "game/knife/DrawKnifePhysics.h"

namespace game {

REGISTER_COMPONENT(GoldTrunk);

void GoldTrunk::Start() {
    ridableLine = GetComponent<RidableLine>();
}

void GoldTrunk::Update() {
    RidableLine* line = ridableLine.get();
    if (!line) return;
    DrawKnifePhysics* knife = line->drawKnife.get();
    // A rate of zero or less must stop here: zero would divide by zero below, and a negative step
    // would keep the loop running forever.
    if (!knife || line->x_Fixed <= 0.0f || !line->isDigging || moneyByDistance <= 0.0f) return;
    moneyLenght += line->v_Fixed * Time::deltaTime();
    const float step = 1.0f / moneyByDistance;
    // At rate 4 the step is 0.25, so a length of 0.65 pays two coins and keeps 0.15.
    while (moneyLenght > step) {
        moneyLenght -= step;
        MoneyManager::SetMoney(MoneyManager::money() + 1);
        const Vector3 at = knife->transform()->position();
        if (MoneyManager* money = MoneyManager::instance) money->CoinAnimation(1, at, coinSpeed);
        if (SoundManager* sounds = SoundManager::instance) sounds->PlaySound(sounds->coins, at, 0.5f, 1.0f);
    }
}

}  // namespace game
