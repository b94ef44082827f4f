/*
 * Counts up while the pointer is held and lets a damped spring-back undo the jolt of each count.
 * Start records the rest position and scale, which both the jolts and the easing in Update refer
 * to.
 */
#include "game/economy/FakeScore.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"

namespace game {

REGISTER_COMPONENT(FakeScore);

void FakeScore::Start() {
    timer = -delay;
    initPosition = transform()->position();
    initScale = transform()->localScale();
}

void FakeScore::Update() {
    Transform* t = transform();
    if (Input::GetPointer()) {
        timer += Time::deltaTime();
        // The timer climbs from -delay, so with the defaults the first count comes after 0.3 +
        // 0.05 seconds. A frame gives at most one count, and the frequence test avoids a division
        // by zero.
        if (frequence > 0.0f && timer > 1.0f / frequence) {
            score += 1;
            timer = 0.0f;
            t->SetLocalScale(initScale * amplitudeScale);
            t->SetPosition(initPosition + Vector3(Random::Range(-amplitudePos, amplitudePos),
                                                  Random::Range(-amplitudePos, amplitudePos),
                                                  Random::Range(-amplitudePos, amplitudePos)));
            if (text) text->SetText(std::to_string(score));
        }
    }
    // Releasing restores the full delay for the next hold; the score itself is kept.
    if (Input::GetPointerUp()) timer = -delay;
    const float dt = Time::deltaTime();
    t->SetPosition(
        Vector3::SmoothDamp(t->position(), initPosition, velocityPos, smoothTimePos, Mathf::Infinity, dt));
    t->SetLocalScale(
        Vector3::SmoothDamp(t->localScale(), initScale, velocityScale, smoothTimeScale, Mathf::Infinity, dt));
}

}  // namespace game
