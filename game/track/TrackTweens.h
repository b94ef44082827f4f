#pragma once
// The few tween operations the track uses, in one place so the chain's code reads
// as its steps. All run on the main thread; tween callbacks run in the frame's tween phase.
#include <functional>

#include "engine/tween/Ease.h"
#include "game/util/GameCommon.h"

namespace game {

// Tweens of a section's transform on scaled game time, targeting the transform so that
// KillTweens finds them. onComplete runs once the final value is written.
void MoveLocal(Transform* t, Vector3 to, float duration, Ease ease, std::function<void()> onComplete = {});
void TurnLocal(Transform* t, Quaternion to, float duration, Ease ease);
void ScaleLocal(Transform* t, Vector3 to, float duration, Ease ease, std::function<void()> onComplete = {});
// Kills every tween acting on the transform; their completion callbacks do not run.
void KillTweens(Transform* t);

}  // namespace game
