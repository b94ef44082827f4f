#pragma once
// RidableLine: a rail the knife can be captured by and slide along. While the knife is on it the
// knife's body is not simulated freely: every physics step the rail integrates a motion along
// itself (distance x, speed v, extra acceleration a, with gravity along the rail, drags, static
// friction and a speed limit) and places the body kinematically at that point of the rail,
// easing out the sideways offset and the rotation the knife had when it was captured. Every frame
// it digs its trunk (if it carries one) at the knife's distance, interpolated one physics step
// behind, and reports digging start and stop, the knife going inside the tube, and broken
// spirals. At its end, or when the knife is too slow, it ejects the knife back into free
// physics: off the end (keeping its speed, with a flip when the end curls sharply enough) or
// off the top (a kick upward).
//
// A rail keeps driving its knife until its own ejection, also when the next rail has taken the
// knife meanwhile (rails that hand over a knife overlap at their ends); the speed carries over.
//
// Units: scene units along the rail (the line's distanceOnLine), units per second, degrees per
// second; `tolerance` is a fraction of the rail's scale (its tube diameter).
// Frame phases: Enter from the knife's trigger contact (after a physics step) or an entry
// volume; FixedUpdate integrates and places the knife; Update interpolates, digs and raises
// the per-frame events.
#include <vector>

#include "engine/assets/ActionList.h"
#include "game/carving/Trunk.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/util/GameCommon.h"

namespace game {

class DrawKnifePhysics;
class BrokenSpiral;

class RidableLine : public ComponentT<RidableLine> {
public:
    template <class V>
    void Fields(V& v) {
        v("line", line);
        v("trunk", trunk);
        v("dragBySpeed", dragBySpeed);
        v("dragByDistance", dragByDistance);
        v("staticFriction", staticFriction);
        v("maxSpeed", maxSpeed);
        v("tolerance", tolerance);
        v("minEnteringSpeed", minEnteringSpeed);
        v("delayToReEnter", delayToReEnter);
        v("minAngularVelocityToFlip", minAngularVelocityToFlip);
        v("enableColliderDistance", enableColliderDistance);
        v("minEjectSpeed", minEjectSpeed);
        v("radiusGrow", radiusGrow);
        v("radiusShrink1", radiusShrink1);
        v("radiusShrink2", radiusShrink2);
        v("radiusLimit", radiusLimit);
        v("OnEnterEvent", OnEnterEvent);
        v("OnExitEvent", OnExitEvent);
    }
    Ref<LineMeshRenderer> line;        // the rail's geometry (at least two points)
    Ref<Trunk> trunk;                  // the trunk this rail carries, if any
    float dragBySpeed = 0.0f;          // speed loss per second proportional to speed
    float dragByDistance = 0.0f;       // speed loss per second proportional to speed x distance
    float staticFriction = 0.0f;       // constant deceleration against the motion
    float maxSpeed = Mathf::Infinity;  // speed limit given to currentMaxSpeed on entry
    float tolerance = 0.5f;            // capture tolerance, fraction of the rail's scale
    float minEnteringSpeed = 0.0f;     // least speed along the rail for a capture
    float delayToReEnter = 1.0f;  // seconds (over the knife's speed factor) without capture after an ejection
    float minAngularVelocityToFlip = 180.0f;  // degrees per second above which an end ejection flips
    float enableColliderDistance =
        1.0f;                    // the knife's collider stays off for this distance after an end ejection
    float minEjectSpeed = 0.0f;  // below this speed the knife is kicked off the top
    // The knife's radii on this rail: a ring grown around it, the two stages of a shrink, and the
    // floor of the radius while riding. No rail named them before the carving knife read them
    // from the rail, so a negative value (the default of the first three) means "the knife's own
    // value", and the floor defaults to the knife's own floor, 0.
    float radiusGrow = -1.0f;
    float radiusShrink1 = -1.0f;
    float radiusShrink2 = -1.0f;
    float radiusLimit = 0.0f;
    ActionList OnEnterEvent;  // when the knife comes onto the rail
    ActionList OnExitEvent;   // when it leaves

    // ---- State ----
    Ref<DrawKnifePhysics> drawKnifeFixed;  // the knife driven by the physics step
    Ref<DrawKnifePhysics> drawKnife;       // the knife followed by the frame update
    float currentMaxSpeed = Mathf::Infinity;
    float x_Fixed = 0.0f, v_Fixed = 0.0f;  // distance and speed at the last physics step
    float a = 0.0f;                        // extra acceleration along the rail (reset on entry)
    float x = 0.0f, v = 0.0f;              // interpolated for the current frame
    bool isDigging = false;
    bool isInside = false;
    bool isPlaying = true;  // when false the speed is held at 0
    bool allowDigging = true;
    bool isOnLineEvent = false;  // the enter actions ran and the exit actions not yet
    Vector3 positionTarget;
    Quaternion rotationTarget;
    Vector2 offsetPosition;     // sideways offset from the rail, in the rail's right and up axes
    Quaternion offsetRotation;  // the knife's rotation relative to the rail pose
    Vector2 velocityOffsetPosition;
    float allowedToEnterTime = -1.0f;
    float T1 = 0, T2 = 0, X1 = 0, X2 = 0, V1 = 0, V2 = 0;

    // ---- Events ----
    Event<RidableLine*, RidableLine*, DrawKnifePhysics*> onEnter;  // new rail, previous rail, knife
    Event<DrawKnifePhysics*> onExit;
    Event<DrawKnifePhysics*> onStartDigging;
    Event<DrawKnifePhysics*> onStopDigging;
    Event<DrawKnifePhysics*> onDrawKnifeInside;
    Event<const std::vector<BrokenSpiral*>&> OnBreakSpirals;

    // ---- Operations ----
    // Tries to capture the knife; false (nothing changed) when refused.
    bool Enter(DrawKnifePhysics* knife);
    // The rail segment (point indices) nearest to a world position, the projection's distance
    // from the segment's start and along the rail (negative before the rail's start).
    void GetClosestPoints(Vector3 position, int& point1, int& point2, float& distanceOnSection,
                          float& distanceOnLine) const;
    // The rail's length (its last point's distance), 0 without a line.
    float lenght() const;
    // The rail's tube diameter (its line's scale), 0 without a line.
    float scale() const;
    // The radii above for a knife, with the knife's own where the rail leaves them open.
    float GrowRadiusFor(const DrawKnifePhysics& knife) const;
    float Shrink1RadiusFor(const DrawKnifePhysics& knife) const;
    float Shrink2RadiusFor(const DrawKnifePhysics& knife) const;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Eject();
    void EndEject(DrawKnifePhysics& knife);
    void MiddleEject(DrawKnifePhysics& knife);
    Vector3 KnifeGravity(const DrawKnifePhysics& knife) const;

    bool lockDiggingEvent = false;
    bool lockDrawKnifeInsideEvent = false;
};

}  // namespace game
