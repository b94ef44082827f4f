#pragma once
// The engine headers nearly every game file needs, and engine names visible inside the game's
// namespace, so game code writes Vector3, Transform and Ref<...> directly.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

namespace game {
using namespace engine;
}  // namespace game
