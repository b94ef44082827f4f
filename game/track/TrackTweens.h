#pragma once
// The few tween and template operations the track uses, in one place so the chain's code reads
// as its steps. All run on the main thread; callbacks run in the frame's tween phase.
#include <functional>

#include "game/track/SectionTemplate.h"
#include "game/util/GameCommon.h"

namespace game {

// Interim until the engine's tweens are merged: values are applied at once.
enum class Ease { Linear, OutQuart, InQuart };

void TweenLocalPosition(Transform* t, Vector3 to, float duration, Ease ease,
                        std::function<void()> onComplete);
void TweenLocalRotation(Transform* t, Quaternion to, float duration, Ease ease);
void TweenLocalScale(Transform* t, Vector3 to, float duration, Ease ease, std::function<void()> onComplete);
// Kills every tween acting on the transform; their completion callbacks do not run.
void KillTweens(Transform* t);
// A copy of the template under parent (local pose kept from the template), its creation
// callbacks run; nullptr when it cannot be copied.
GameObject* InstantiateSection(const SectionTemplate& sectionTemplate, Transform* parent);

}  // namespace game
