/*
 * Registers the control point marker, which has no behaviour of its own.
 */
#include "game/track/BezierPoint.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(BezierPoint);

}  // namespace game
