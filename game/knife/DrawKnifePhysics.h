#pragma once
// DrawKnifePhysics: the knife's ring (DrawKnife) as a physical body. It owns the jumps and flips,
// the rotation controller that swings the nose into the direction of flight after a flip, the
// reactions through which rails take the knife on and let it go, the timed switches of its
// colliders and of its permission to dig, and the digging state with its start and stop events.
//
// There is one knife: the first one created registers as main (the level flow's LevelKnife
// registration is the same one); a second one destroys itself at once. The carving knife
// (DrawKnifeWhorlix) is the one played; DrawKnifeFlappyBird is a simpler variant.
//
// Layout of the knife template: the rigid body, MyGravity, this component and the main sphere
// collider (drawKnifeCollider) on the root; a direct child pivot with a small collider, carrying
// the ring's renderer object; a DrawKnifeCenterOfMass child. Rules that look for the knife on a
// collider's own object, on its parent or on its body's object all find it. The main sphere is
// about the ring's size (radius 0.9): a knife arriving off-centre beside a thick rail (1.2 across
// and more) touches the rail's trigger while its ring is still outside the tube, and lands from
// the side; on thin rails it is caught once the ring is around the rail.
//
// Units: scene units, seconds, degrees (FlipSpeed in degrees per second per axis).
// Frame phases: Awake registers; Start sizes the ring; Update adds the digging time; FixedUpdate
// runs the rotation controller; the digging state is decided at the end of the frame in which a
// rail reported a change; contacts after each physics step.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Sequence.h"
#include "game/flow/LevelKnife.h"
#include "game/knife/DrawKnife.h"
#include "game/knife/MyGravity.h"

namespace game {

class Floater;
class RidableLine;

class DrawKnifePhysics : public ComponentT<DrawKnifePhysics, DrawKnife>, public LevelKnife {
public:
    template <class V>
    void Fields(V& v) {
        DrawKnife::Fields(v);
        v("rb", rb);
        v("myGravity", myGravity);
        v("drawKnifeCollider", drawKnifeCollider);
        v("jumpSpeed", jumpSpeed);
        v("FlipSpeed", FlipSpeed);
        v("magnetAngle", magnetAngle);
        v("minTravelAngle", minTravelAngle);
        v("smoothTimePosition", smoothTimePosition);
        v("smoothTimeRotation", smoothTimeRotation);
    }
    Ref<Rigidbody> rb;
    Ref<MyGravity> myGravity;
    Ref<Collider> drawKnifeCollider;  // the knife's contact collider
    Vector3 jumpSpeed;                // velocity of a forward jump
    Vector3 FlipSpeed;                // angular velocity of a flip, degrees per second per axis
    float magnetAngle = 180.0f;       // full cone angle around the velocity that counts as aligned
    float minTravelAngle = 90.0f;     // degrees turned since the last flip before aligning may start
    float smoothTimePosition = 0.1f;  // offset easing of the position while a rail carries the knife
    float smoothTimeRotation = 0.1f;  // offset easing of the rotation while a rail carries the knife

    // The one knife, or nullptr.
    static DrawKnifePhysics* main();

    // ---- State read by the rails and others ----
    bool allowDigging = true;  // rails may dig with this knife
    Ref<RidableLine> currentRidableLine;
    int jumpsAvailable = 0;
    bool isDigging = false;
    float diggingTime = 0.0f;  // seconds since the digging state last changed, while digging
    int jumpsCount = 0;
    float lastJumpTime = 0.0f;
    Event<> onStartDigging;
    Event<> onStopDigging;
    Event<> onChangeTrunkWhileDigging;
    // The knife's buoyancy, found on its first frame and kept disabled (a drowned knife floats).
    Ref<Floater> floater;

    Vector3 velocity() const;
    bool isOnLine() const { return static_cast<bool>(currentRidableLine); }
    Transform* centerOfMassTransform() const { return m_CenterOfMass.get(); }
    float speedFactor() const { return m_SpeedFactor; }
    // Scales the knife's gravity by f squared (from its initial value).
    void SetSpeedFactor(float f);

    // Rotation controller state, exposed for tests.
    bool autoRotation = false;
    bool alignToDirection = false;
    bool inMagnetAngle = true;
    bool previouslyInMagnetAngle = false;
    Vector3 travelAngle;
    Vector3 rotationIntegral;
    float kP = 0.0f, kI = 0.0f, kD = 0.0f;
    int digCount() const { return m_DigCount; }

    // ---- Operations ----
    void Jump();
    void Jump(Vector3 speed);
    // Nothing unless readyToJump and a jump is available. Each axis of the velocity becomes the
    // larger of the jump value and the current value when the jump value is positive, otherwise
    // the smaller: a jump never slows the knife in its own direction.
    void Jump(Vector3 speed, Vector3 angularSpeed);
    void JumpForward();
    void JumpBackward();
    void FrontFlip();
    void BackFlip();
    // Spins the body (degrees per second, world axes) and starts the rotation controller.
    void Flip(Vector3 angularSpeed);
    void Flip(float x, float y, float z) { Flip(Vector3(x, y, z)); }
    void AlignWithDirection();
    void StopAutoRotation();
    void PlayPhysic();
    // Collider switch: applies `enable` now or after `delay`, restores the value it replaced after
    // `duration` (an infinite duration never restores). A new call replaces the pending one.
    void EnableCollider(float duration, float delay = 0.0f);
    // Dig-permission switch, the same way, on allowDigging.
    void StartDigging(float duration, float delay = 0.0f);
    void StopDigging(float duration, float delay = 0.0f);

    // ---- Rail reactions (called by RidableLine) ----
    // At OnEnter, OnFrontEnter and OnSideEnter currentRidableLine is still the previous rail; at
    // OnExit it is already cleared when it was the exiting rail.
    virtual void OnEnter(RidableLine* line);
    virtual void OnFrontEnter(RidableLine*) {}
    virtual void OnSideEnter(RidableLine*) {}
    virtual void OnExit(RidableLine*) {}
    virtual void OnEndExit(RidableLine*) {}
    virtual void OnSideExit(RidableLine*) {}

    // ---- LevelKnife ----
    Transform* knifeTransform() const override { return transform(); }
    Transform* centerOfMass() const override;
    bool readyToJump() const override { return m_ReadyToJump; }
    void SetReadyToJump(bool ready) override { m_ReadyToJump = ready; }
    void StopPhysic() override;
    void DisableCollider(float duration, float delay = 0.0f) override;
    bool StartInvulnerability(int, float) override { return false; }

    // ---- Lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerStay(Collider* other) override;

    // Whether this knife registered as main at its creation (a second knife did not).
    bool registered() const { return m_Registered; }

private:
    void SetColliderEnabled(bool enable);
    bool colliderEnabled() const;
    void ColliderSwitch(bool enable, float duration, float delay);
    void DigSwitch(bool enable, float duration, float delay);
    void OnLineStartDigging();
    void OnLineStopDigging();
    void RequestDiggingEvaluation();
    Routine EvaluateDiggingAtEndOfFrame();
    void EvaluateDigging();

    bool m_Registered = false;
    bool m_ReadyToJump = false;
    float m_SpeedFactor = 1.0f;
    Ref<Transform> m_CenterOfMass;
    Sequence m_ColliderStateSequence;
    Sequence m_DiggingStateSequence;
    int m_DigCount = 0;
    bool m_PreviousIsDigging = false;
    RoutineHandle m_DiggingEventRoutine;
    Subscription m_WaterEnter;  // entering water stops the rotation controller
    // Kept for the knife's life: entering a rail subscribes and leaving does not unsubscribe.
    Subscriptions m_LineSubscriptions;
};

}  // namespace game
