/*
 * Play starts a routine that waits once and then launches the whole burst in a single frame. Each
 * coin gets its own sequence with its own random times, and after the launch nothing here tracks
 * the coins.
 */
#include "game/fx/UICoinsSpawnerFX.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/economy/MoneyText.h"
#include "game/util/ObjectPool.h"

namespace game {

REGISTER_COMPONENT(UICoinsSpawnerFX);

void UICoinsSpawnerFX::Play(int count, float delay) {
    StartRoutine(PlayAfter(count, delay));
}

Routine UICoinsSpawnerFX::PlayAfter(int count, float delay) {
    if (delay > 0.0f) co_await WaitForSeconds(delay);
    ObjectPool* pool = ObjectPool::SharedInstance;
    if (!pool) co_return;
    for (int i = 0; i < count; ++i) {
        // The burst is cut short when the pool has no coin to give; the coins already launched
        // carry on.
        GameObject* coin = pool->GetPooledObject(kCoinPoolName);
        if (!coin) break;
        Transform* t = coin->transform();
        // A child of the spawner, so the spring-out is around it in its own units.
        t->SetParent(transform(), false);
        t->SetLocalPosition(Vector3::zero);
        // A direction of (0.6, 0.8) with a radius of 100 springs the coin to local (60, 80).
        const Vector2 out = Random::onUnitCircle() * Random::Range(radiusMin, radiusMax);
        MoneyText* text = MoneyText::instance;
        Transform* counter = text ? text->transform() : nullptr;
        // Read once per coin at launch, so a counter that moves later is not followed.
        const Vector3 target = counter ? counter->position() : transform()->position();
        Ref<GameObject> handle(coin);
        // With the default ranges a coin lives from 0.3 + 0.05 + 0.5 = 0.85 s to 0.5 + 0.2 + 0.8 =
        // 1.5 s.
        NewSequence()
            .Append(TweenLocalPosition(t, Vector3(out.x, out.y, 0.0f),
                                       Random::Range(firstDurationMin, firstDurationMax))
                        .SetEase(firstEase))
            .AppendInterval(Random::Range(waitMin, waitMax))
            .Append(TweenPosition(t, Vector3(target.x, target.y, 0.0f),
                                  Random::Range(secondDurationMin, secondDurationMax))
                        .SetEase(secondEase))
            .AppendCallback([handle] {
                // The handle tells whether the coin still exists, as it may be gone before its
                // sequence ends.
                if (handle) Destroy(handle.get());
            })
            .SetTarget(t);
    }
}

}  // namespace game
