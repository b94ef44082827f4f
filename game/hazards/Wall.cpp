/*
 * Passes the knife's contacts on as kill requests and counts loose bricks until their share brings
 * the wall down. BreakWall does the one-time work of collapse and payout, while BrickBroken
 * decides when and then releases the listed bricks.
 */
#include "game/hazards/Wall.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collision.h"
#include "game/economy/MoneyManager.h"
#include "game/fx/HapticManager.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/Brick.h"
#include "game/hazards/HazardStats.h"
#include "game/hazards/KillableContact.h"
#include "game/ui/TextManager.h"

namespace game {

REGISTER_COMPONENT(Wall);

void Wall::OnCollisionEnter(const Collision& collision) {
    if (Killable* target = KillableOfBody(collision.rigidbody)) target->Kill(killerStrength, killerType);
}

void Wall::OnTriggerEnter(Collider* other) {
    // Only solid colliders count here; another trigger overlapping the wall's triggers kills
    // nothing.
    if (!other || other->isTrigger()) return;
    if (Killable* target = KillableOf(other)) target->Kill(killerStrength, killerType);
}

void Wall::BrickBroken(Brick*) {
    bricksBrokenCount += 1;
    // With 10 bricks and a threshold of 40, the third report gives 30 and returns, and the fourth
    // gives 40 and breaks the wall.
    const float share = static_cast<float>(bricksBrokenCount) * 100.0f / static_cast<float>(bricks.size());
    if (share < breakAllPercentage) return;
    BreakWall();
    for (const Ref<Brick>& brick : bricks)
        if (brick) brick->Break();
}

void Wall::BreakWall() {
    // Reports can keep arriving past the threshold, and this guard keeps them from paying the
    // coins again.
    if (broken) return;
    for (const Ref<Collider>& c : wallBlockers)
        if (c) c->SetEnabled(false);
    for (const Ref<Collider>& c : wallTriggers)
        if (c) c->SetEnabled(false);
    Destroy(gameObject(), 10.0f);
    if (MoneyManager::instance) MoneyManager::SetMoney(MoneyManager::money() + money);
    if (HapticManager* haptics = HapticManager::instance) haptics->HeavyImpact(20, 0.0f);
    // The last argument varies at random between 0.85 and 1.15.
    if (SoundManager* sounds = SoundManager::instance)
        sounds->PlaySound(sounds->breakWall, transform()->position(), 1.0f,
                          1.0f + Random::Range(-1.0f, 1.0f) * 0.15f);
    if (TextManager* texts = TextManager::instance)
        texts->SpawnText("+" + std::to_string(money), Color::white,
                         transform()->TransformPoint(center + Vector3(0, 0, -1)),
                         Vector3(0.75f, 0.75f, 0.75f), Vector3::zero, 0.0f, 0.0f, 1.5f, false);
    broken = true;
    HazardStats::wallsBroken += 1;
}

}  // namespace game
