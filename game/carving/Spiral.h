#pragma once
// Spiral: one wood shaving growing out of a trunk while the knife digs. Its line (a child object
// with a LineMeshRenderer and a kinematic rigid body) lays rings along a curl: each growth step
// adds arc length at a curl radius, the line turns by the matching angle about its x axis so the
// newest ring stays at the cutting point (the spiral's origin) while the older part rolls up
// around a centre R above it, and the centre rises or sinks when the radius changes. While it
// grows, a cylinder-shaped construction collider wraps it, it pushes the camera back and it
// measures its velocity.
//
// Breaking detaches the grown line as a free body (BrokenSpiral: a collider chosen from how far
// it curled, mass by length, destroyed after a delay or by fire) and starts the spiral over on a
// fresh copy of its line. It breaks by itself once longer than its random maximum length.
//
// The spiral's frame: x along the strip's chord (across the trunk), y away from the trunk's axis,
// z along the trunk. Units: scene units, radians for angles (totalAngle), seconds.
// Frame phases: Start draws the maximum length; Update measures the velocity; AddPoint from the
// holder's FormSpirals (the rail's update); Break from the holder or by itself.
#include <limits>
#include <memory>
#include <vector>

#include "game/carving/BrokenSpiral.h"
#include "game/carving/ColliderType.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/util/GameCommon.h"

namespace engine {
class MeshCollider;
class Collider;
}  // namespace engine

namespace game {

class SpiralsHolder;

class Spiral : public ComponentT<Spiral> {
public:
    template <class V>
    void Fields(V& v) {
        v("lineMeshRenderer", lineMeshRenderer);
        v("cylinderCollider", cylinderCollider);
        v("resolution", resolution);
        v("lenghtMax1", lenghtMax1);
        v("lenghtMax2", lenghtMax2);
        v("massByLenght", massByLenght);
        v("minFloatingLength", minFloatingLength);
        v("colliderType", colliderType);
        v("delayBeforeEnable", delayBeforeEnable);
        v("cylinder", cylinder);
        v("inheritVelocity", inheritVelocity);
        v("breakForce", breakForce);
        v("controlCameraDepth", controlCameraDepth);
        v("testDrunkConcept", testDrunkConcept);
        v("randomAngleRange", randomAngleRange);
        v("randomAnglesmoothing", randomAnglesmoothing);
    }
    Ref<LineMeshRenderer> lineMeshRenderer;  // the shaving; replaced by a fresh copy at every break
    Ref<MeshCollider> cylinderCollider;      // the construction collider
    float resolution = 10.0f;                // rings per unit of length (times the line's scale)
    // Range of the random maximum length (the holder copies the trunk's).
    float lenghtMax1 = 99999.0f;
    float lenghtMax2 = 99999.0f;
    float massByLenght = 1.0f;        // mass of a broken spiral per unit of length
    float minFloatingLength = 30.0f;  // broken spirals longer than this keep their buoyancy
    ColliderType colliderType = ColliderType::AUTO;
    float delayBeforeEnable = 0.0f;  // seconds before a broken spiral's collider is enabled
    // Cylinder of height 2 along its y axis, radius 0.5, for CYLINDER colliders; without one the
    // same cylinder is built here.
    std::shared_ptr<Mesh> cylinder;
    float inheritVelocity = 1.0f;    // share of the spiral's velocity a broken spiral keeps
    Vector3 breakForce;              // velocity change on a break, in the spiral's axes
    bool controlCameraDepth = true;  // the growing curl pushes the camera back
    bool testDrunkConcept = false;   // the wandering growth variant
    float randomAngleRange = 20.0f;  // wandering: random turn range, degrees
    int randomAnglesmoothing = 10;   // wandering: smoothing count

    // ---- State ----
    Ref<SpiralsHolder> spiralsHolder;
    float totalLenght = 0.0f;     // length grown since the last break
    float totalAngle = 0.0f;      // curl angle grown since the last break, radians
    float previousRadius = 0.0f;  // curl radius of the last growth step
    Vector3 velocity;             // world velocity of the average ring position
    Vector3 previousSpiralPosition;
    float stepLenght = 0.0f;             // length at which the next ring is laid
    std::vector<Vector2> previousShape;  // cross-section of the last step (empty: none)
    bool UVsOffsetYSet = false;
    float previousAngle = 0.0f;
    bool previousAngleSet = false;
    float angularVelocity = 0.0f;  // curl speed, radians per second
    float currentMaxLenght = std::numeric_limits<float>::infinity();
    int averagePosCount = 0;
    Vector3 averagePos;  // running mean of the ring positions, line space
    Vector3 previousPosition;
    Vector3 previousDirection;
    bool previousPositionSet = false;
    float smoothAngle = 0.0f;

    // Grows by `lenght` at curl radius `radius` with cross-section `shape` (in the spiral's frame);
    // UVsOffsetY shifts the line's texture along its length on the first growth after a break.
    void AddPoint(float lenght, float radius, const std::vector<Vector2>& shape, float UVsOffsetY);
    BrokenSpiral* Break(float destroyDelay = 10.0f, ColliderType type = ColliderType::AUTO);
    BrokenSpiral* Break(Vector3 force, float destroyDelay = 10.0f, ColliderType type = ColliderType::AUTO);
    BrokenSpiral* Break(Vector3 force, float inheritVelocity, float inheritAngularVelocity,
                        float destroyDelay = 10.0f, ColliderType type = ColliderType::AUTO);
    // The break: nullptr when the line has fewer than 2 rings. colliderType DISABLE keeps the new
    // collider off; it never changes the collider's kind (that follows the spiral's own
    // colliderType and how far it curled).
    BrokenSpiral* Break(Vector3 force, float inheritVelocity, float inheritAngularVelocity,
                        float enableColliderDelay, float destroyDelay, ColliderType type);
    // Releases the knife and locks the controls for _StunDelay seconds (for authored bindings).
    void CancelSpiral(float _StunDelay = 1.0f);
    // A spiral-destroyed burst at the spiral (for authored bindings).
    void DestroySpiralFx();

    // A uniform draw in [min, max]; equal bounds give that bound (infinity included: a spiral
    // with two infinite bounds never breaks by length).
    static float DrawMaxLenght(float min, float max);
    // The collider kind AUTO resolves to for a spiral curled by `angle` radians.
    static ColliderType AutoColliderKind(float angle);
    // The throw sound's pitch for a curl radius: 1.8 at 0 down to 0.8 at 8 and beyond.
    static float ThrowPitch(float radius);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ClassicGrowth(LineMeshRenderer& line, float lenght, float radius, const std::vector<Vector2>& shape);
    void WanderingGrowth(LineMeshRenderer& line, float lenght, float radius,
                         const std::vector<Vector2>& shape);
    void FeedAverage(Vector3 p);
    // Switches the construction collider off (disable), or wraps it around the grown line.
    void UpdateConstructionCollider(bool disable);
    Collider* AddBrokenCollider(GameObject& broken, LineMeshRenderer& line);
    const std::shared_ptr<Mesh>& CylinderMesh();
    Routine EnableColliderAfter(Ref<Collider> collider, float delay);
    void ResetChisel();
};

}  // namespace game
