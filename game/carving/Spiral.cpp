/*
 * Grows a curled strip ring by ring, then turns it into a free rigid body and begins again on an
 * empty copy. AddPoint drives the growth: it hands the step to one of two growth methods, then
 * advances the running totals, the camera and the construction collider, and finally breaks the
 * strip if it is too long. The totals, previous radius and average position are shared state:
 * growth writes them, Update derives speeds from them, and the six-argument Break turns them into
 * mass, motion and sound. They are therefore cleared only at the end of a break.
 */
#include "game/carving/Spiral.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraController.h"
#include "game/carving/CarvingStats.h"
#include "game/carving/SpiralsHolder.h"
#include "game/carving/Trunk.h"
#include "game/flow/Controler.h"
#include "game/fx/EffectsManager.h"
#include "game/fx/SoundManager.h"
#include "game/hazards/Floater.h"
#include "game/util/MyLib.h"

namespace game {

REGISTER_COMPONENT(Spiral);

namespace {

// Curl angles are kept in radians, while Quaternion::AngleAxis is given degrees.
constexpr float kRadToDeg = 57.29578f;
const Vector3 kLeft(-1.0f, 0.0f, 0.0f);

std::vector<Vector2> BlendShapes(const std::vector<Vector2>& from, const std::vector<Vector2>& to, float t) {
    // Outlines with different point counts cannot be paired point by point, so the newer one is
    // used unblended.
    if (from.size() != to.size()) return to;
    std::vector<Vector2> out(to.size());
    for (size_t k = 0; k < to.size(); ++k)
        out[k] = Vector2::Lerp(from[k], to[k], t);
    return out;
}

// A cylinder of radius 0.5 from y = -1 to y = 1: the construction collider's and the rolled
// broken spiral's shape before scaling.
std::shared_ptr<Mesh> BuildCylinder() {
    constexpr int kSegments = 16;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int k = 0; k < kSegments; ++k) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(k) / kSegments;
        // Each segment adds a bottom and a top vertex, so even indices lie at y = -1 and odd ones
        // at y = 1.
        vertices.emplace_back(0.5f * std::cos(a), -1.0f, 0.5f * std::sin(a));
        vertices.emplace_back(0.5f * std::cos(a), 1.0f, 0.5f * std::sin(a));
    }
    for (int k = 0; k < kSegments; ++k) {
        // The modulo closes the side: for k = 15, a is 30 and b returns to 0.
        const int a = 2 * k, b = 2 * ((k + 1) % kSegments);
        triangles.insert(triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
        // The caps are fans around vertices 0 and 1. The first and last segments already touch
        // those vertices and would give triangles with no area.
        if (k > 0 && k < kSegments - 1) {
            triangles.insert(triangles.end(), {0, b, a});
            triangles.insert(triangles.end(), {1, a + 1, b + 1});
        }
    }
    auto mesh = Mesh::Create("SpiralCylinder");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

}  // namespace

// ---- Small rules ----

float Spiral::DrawMaxLenght(float min, float max) {
    // Equal bounds return before the random call, so the default pair of 99999 uses up no draw.
    if (min == max) return min;
    // A draw toward an infinite bound has no value: the spiral never breaks by length.
    if (std::isinf(min) || std::isinf(max)) return std::max(min, max);
    return Random::Range(min, max);
}

ColliderType Spiral::AutoColliderKind(float angle) {
    // A curl of 1 radian is about 57 degrees and gives MESH. The limits belong to the upper kind:
    // exactly 45 degrees is MESH, exactly 270 is CYLINDER.
    const float degrees = angle * kRadToDeg;
    if (degrees < 45.0f) return ColliderType::BOX;
    if (degrees < 270.0f) return ColliderType::MESH;
    return ColliderType::CYLINDER;
}

float Spiral::ThrowPitch(float radius) {
    // The first two arguments bound the radius, the next two the pitch.
    return MyLib::MyLerp(0.0f, 8.0f, 1.8f, 0.8f, radius);
}

const std::shared_ptr<Mesh>& Spiral::CylinderMesh() {
    // An assigned cylinder wins. Otherwise the built mesh is made once and shared by the spirals
    // that lack their own, so changing it in place would affect them all.
    if (!cylinder) {
        static const std::shared_ptr<Mesh> shared = BuildCylinder();
        cylinder = shared;
    }
    return cylinder;
}

// ---- Lifecycle ----

void Spiral::Awake() {
    // Geometry already present on the collider is kept; only an empty one is filled.
    if (MeshCollider* collider = cylinderCollider.get(); collider && collider->vertices().empty()) {
        const std::shared_ptr<Mesh>& mesh = CylinderMesh();
        collider->SetMesh(mesh->vertices(), mesh->triangles());
    }
    UpdateConstructionCollider(true);
}

void Spiral::Start() {
    // Until this runs the limit is infinite, so earlier growth cannot break the spiral by length.
    currentMaxLenght = DrawMaxLenght(lenghtMax1, lenghtMax2);
}

void Spiral::Update() {
    LineMeshRenderer* line = lineMeshRenderer.get();
    if (!line) return;
    // The average is held in line space, so converting it to world space makes the measured
    // velocity include both the line's travel and its rolling.
    const Vector3 point = line->transform()->TransformPoint(averagePos);
    const float dt = Time::deltaTime();
    // A zero time step keeps the last speeds instead of dividing by zero, and the flags skip the
    // first frame, which has nothing to compare with. An angle going from 1.0 to 1.2 in 0.02 s
    // gives 10 radians per second.
    if (dt > 0.0f && previousPositionSet) velocity = (point - previousSpiralPosition) / dt;
    if (dt > 0.0f && previousAngleSet) angularVelocity = (totalAngle - previousAngle) / dt;
    previousSpiralPosition = point;
    previousPositionSet = true;
    previousAngle = totalAngle;
    previousAngleSet = true;
}

// ---- Growth ----

void Spiral::FeedAverage(Vector3 p) {
    // Updates the mean without storing the samples: a mean of 2 over 3 samples, fed 6, becomes (2
    // * 3 + 6) / 4 = 3.
    averagePos =
        (averagePos * static_cast<float>(averagePosCount) + p) / static_cast<float>(averagePosCount + 1);
    ++averagePosCount;
}

void Spiral::AddPoint(float lenght, float radius, const std::vector<Vector2>& shape, float UVsOffsetY) {
    LineMeshRenderer* line = lineMeshRenderer.get();
    if (!line) return;
    // 1. The shaving's grain goes on from the trunk's at the cutting distance.
    if (!UVsOffsetYSet) {
        // Rings carry their own texture options, so those already on the line are shifted along
        // with the line's.
        for (UVsOption& option : line->UVsOptions)
            option.offset.y = UVsOffsetY;
        for (LineMeshPosition& ring : line->positions)
            for (UVsOption& option : ring.UVsOptions)
                option.offset.y = UVsOffsetY;
        UVsOffsetYSet = true;
    }
    // Arc length over radius: 0.5 at radius 2 turns the curl by 0.25 radians. A zero radius counts
    // as no turn.
    const float a = radius == 0.0f ? 0.0f : lenght / radius;
    if (testDrunkConcept)
        WanderingGrowth(*line, lenght, radius, shape);
    else
        ClassicGrowth(*line, lenght, radius, shape);
    // 7.
    previousShape = shape;
    // The totals advance only after the growth call, because ClassicGrowth reads them as the state
    // before this step.
    totalLenght += lenght;
    totalAngle += a;
    // 8. A bigger curl pushes the camera back by up to its diameter over the first half turn.
    if (CameraController* camera = CameraController::main; controlCameraDepth && camera) {
        // The push starts from the profile's depth, not the camera's current one, so repeated
        // steps do not add up. At radius 1.5 it reaches 3 at an angle of pi.
        if (std::shared_ptr<CameraProfile> profile = camera->currentProfileRef())
            camera->SetDepth(profile->depth +
                             MyLib::MyLerp(0.0f, Mathf::PI, 0.0f, 2.0f * radius, totalAngle));
    }
    // 9.
    UpdateConstructionCollider(false);
    // 10.
    if (totalLenght > currentMaxLenght) {
        // Checked last, so the broken piece includes this step. Break itself leaves the limit
        // alone, hence the new draw after it.
        Break(breakForce, inheritVelocity, 1.0f, delayBeforeEnable, 10.0f, ColliderType::AUTO);
        currentMaxLenght = DrawMaxLenght(lenghtMax1, lenghtMax2);
    }
}

// Each ring is laid at the accumulated angle turned the other way from the line's own turn, so
// the newest ring stays at the cutting point while the older part rolls up around the centre.
void Spiral::ClassicGrowth(LineMeshRenderer& line, float L, float R, const std::vector<Vector2>& shape) {
    // After a break previousRadius is 0 and the fresh line sits at local zero, so the height
    // changes in step 3 add up to the current radius: radii 2 then 2.5 raise the centre by 2, then
    // by 0.5. Changing one of those starting values alone would move the newest ring off the
    // cutting point.
    Transform* t = line.transform();
    const float a = R == 0.0f ? 0.0f : L / R;
    // 2.
    t->SetLocalRotation(t->localRotation() * Quaternion::AngleAxis(a * kRadToDeg, Vector3::right));
    // 3. The curl's centre stays R above the cutting point.
    t->SetLocalPosition(t->localPosition() + Vector3::up * (R - previousRadius));
    // 4.
    const float R0 = line.count() > 0 ? previousRadius : R;
    // The first step has no earlier shape or radius, so it blends from its own values rather than
    // from nothing.
    const std::vector<Vector2> S0 = previousShape.empty() ? shape : previousShape;
    const float A0 = totalAngle;
    if (line.count() == 0) line.Add();
    // 5.
    const float step = resolution > 0.0f ? line.scale / resolution : 0.0f;
    // Fixes the rings that fall due within this step; the last ring is always the moving tip. With
    // a spacing of 0.1, a first step of 0.25 fixes rings at 0, 0.1 and 0.2, then leaves a fourth
    // as the tip, with stepLenght at 0.3.
    while (totalLenght + L > stepLenght) {
        // b is how far into the step the ring falls: 0.1 into a step of 0.25 gives 0.4, which
        // blends shape, angle and radius alike.
        const float b = L == 0.0f ? 0.0f : Mathf::Clamp01((stepLenght - totalLenght) / L);
        const int last = line.count() - 1;
        const Quaternion q = Quaternion::AngleAxis((A0 + a * b) * kRadToDeg, kLeft);
        line.SetShape(last, BlendShapes(S0, shape, b));
        line.SetRotation(last, q);
        line.SetPosition(last, q * Vector3(0.0f, -1.0f, 0.0f) * (R0 + (R - R0) * b));
        // Without a positive spacing stepLenght would not advance and the loop would not end.
        if (!(step > 0.0f)) break;
        stepLenght += step;
        line.Add();
    }
    // 6.
    const int last = line.count() - 1;
    // The tip takes the full step's angle, shape and radius, and is moved again by later steps
    // until it falls due.
    const Quaternion q = Quaternion::AngleAxis((A0 + a) * kRadToDeg, kLeft);
    line.SetShape(last, shape);
    line.SetRotation(last, q);
    line.SetPosition(last, q * Vector3(0.0f, -1.0f, 0.0f) * R);
    // 7.
    previousRadius = R;
    // One sample per growth step, not per ring, so the mean depends on how growth is divided into
    // steps.
    FeedAverage(line.positions[last].position);
}

// Walks the rings over a sphere of the curl radius around the line's origin, turning the heading a
// little at random each step. A zero length adds no ring and leaves the average alone.
void Spiral::WanderingGrowth(LineMeshRenderer& line, float L, float R, const std::vector<Vector2>& shape) {
    // 1.
    if (line.count() == 0) {
        LineMeshPosition* first = line.Add();
        (void)first;
        line.SetShape(0, shape);
        line.SetPosition(0, Vector3(0.0f, 0.0f, -R));
        line.SetRotation(0, Quaternion::AngleAxis(90.0f, Vector3::right));
    }
    // 2.
    if (L != 0.0f) {
        const int last = line.count() - 1;
        const Vector3 p = line.positions[last].position;
        Vector3 d = last > 0 ? p - line.positions[last - 1].position : Vector3(0.0f, -1.0f, 0.0f);
        const float random = Random::Range(-randomAngleRange, randomAngleRange);
        const int n = std::max(1, randomAnglesmoothing);
        // Each draw counts for one part in n: with n = 10, a draw of 20 after a smoothed angle of
        // 0 turns the heading by only 2 degrees.
        smoothAngle = (random + smoothAngle * static_cast<float>(n - 1)) / static_cast<float>(n);
        if (p.sqrMagnitude() > 0.0f) d = Quaternion::AngleAxis(smoothAngle, p) * d;
        // The step is taken along the heading, then pulled back onto the sphere, so a changed
        // radius takes effect at once for the new ring.
        const Vector3 point = Vector3::Normalize(p + Vector3::Normalize(d) * L) * R;
        // 3.
        LineMeshPosition* added = line.Add();
        (void)added;
        const int k = line.count() - 1;
        const Quaternion rotation = Quaternion::LookRotation(d, -Vector3::Normalize(point));
        line.SetShape(k, shape);
        line.SetPosition(k, point);
        line.SetRotation(k, rotation);
        // 4. The new ring sits at the holder's origin.
        Transform* t = line.transform();
        // Applying the inverse of the ring's pose to the line cancels it, so the new ring ends up
        // unrotated at the parent's origin.
        const Quaternion inverse = Quaternion::Inverse(rotation);
        t->SetLocalRotation(inverse);
        t->SetLocalPosition(-(inverse * point));
        previousDirection = d;
        previousPosition = point;
        // 5.
        FeedAverage(point);
    }
    // This growth does not read the radius back, but Break uses it for the throw pitch.
    previousRadius = R;
}

// ---- Construction collider ----

void Spiral::UpdateConstructionCollider(bool disable) {
    MeshCollider* collider = cylinderCollider.get();
    if (!collider) return;
    LineMeshRenderer* line = lineMeshRenderer.get();
    const Mesh* mesh = line ? line->mesh.get() : nullptr;
    // With nothing grown or no live mesh there are no usable bounds to wrap, so the collider stays
    // off.
    if (disable || !mesh || !mesh->alive() || totalLenght == 0.0f) {
        collider->SetEnabled(false);
        return;
    }
    collider->SetEnabled(true);
    const Bounds bounds = mesh->bounds();
    const Vector3 size = bounds.size();
    Transform* t = collider->transform();
    t->SetPosition(line->transform()->TransformPoint(bounds.center));
    // A cylinder of height 2 lying along x: half the length along x, the roll's width across.
    const float ex = std::max(size.x * 0.5f, 0.01f);
    // Bounds of (4, 1.5, 2) give ex = 2 and W = 2, a cylinder 4 long and 2 across. The 0.01 floors
    // prevent a zero scale.
    const float W = std::max(std::max(size.y, size.z), 0.01f);
    t->SetLocalScale(Vector3(W, ex, W));
}

// ---- Breaking ----

BrokenSpiral* Spiral::Break(float destroyDelay, ColliderType type) {
    // The shorter overloads fill in what they lack from the fields and end in the six-argument
    // Break, where the work is done.
    return Break(breakForce, inheritVelocity, 1.0f, delayBeforeEnable, destroyDelay, type);
}

BrokenSpiral* Spiral::Break(Vector3 force, float destroyDelay, ColliderType type) {
    return Break(force, inheritVelocity, 1.0f, delayBeforeEnable, destroyDelay, type);
}

BrokenSpiral* Spiral::Break(Vector3 force, float inheritVelocity_, float inheritAngularVelocity,
                            float destroyDelay, ColliderType type) {
    return Break(force, inheritVelocity_, inheritAngularVelocity, delayBeforeEnable, destroyDelay, type);
}

Collider* Spiral::AddBrokenCollider(GameObject& broken, LineMeshRenderer& line) {
    // The kind comes from the field, not from Break's type argument, and AUTO is resolved here,
    // before the switch.
    const ColliderType kind =
        colliderType == ColliderType::AUTO ? AutoColliderKind(totalAngle) : colliderType;
    const Mesh* mesh = line.mesh.get();
    const Bounds bounds = mesh ? mesh->bounds() : Bounds();
    switch (kind) {
        case ColliderType::DISABLE:
            return nullptr;
        case ColliderType::BOX: {
            auto* box = broken.AddComponent<BoxCollider>();
            box->SetCenter(bounds.center);
            box->SetSize(bounds.size());
            return box;
        }
        case ColliderType::CYLINDER: {
            // A child holds the cylinder so that its turn and scale do not distort the line's own
            // mesh. The 90 degree turn about z lays the cylinder's y axis along x.
            GameObject* child = GameObject::Create("SpiralCylinder", broken.transform());
            child->SetLayer(broken.layer());
            const Vector3 size = bounds.size();
            child->transform()->SetLocalPosition(bounds.center);
            child->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
            child->transform()->SetLocalScale(Vector3(std::max(std::max(size.y, size.z), 0.01f),
                                                      std::max(size.x * 0.5f, 0.01f),
                                                      std::max(std::max(size.y, size.z), 0.01f)));
            auto* hull = child->AddComponent<MeshCollider>();
            hull->SetConvex(true);
            const std::shared_ptr<Mesh>& shape = CylinderMesh();
            hull->SetMesh(shape->vertices(), shape->triangles());
            return hull;
        }
        case ColliderType::MESH:
        case ColliderType::AUTO:
        default: {
            auto* hull = broken.AddComponent<MeshCollider>();
            hull->SetConvex(true);
            // The lists index the same vertex array, so they can be joined without shifting
            // indices.
            std::vector<int> triangles;
            for (const SubTriangles& list : line.subTrianglesMain())
                triangles.insert(triangles.end(), list.triangles.begin(), list.triangles.end());
            hull->SetMesh(line.verticesMain(), triangles);
            return hull;
        }
    }
}

Routine Spiral::EnableColliderAfter(Ref<Collider> collider, float delay) {
    co_await WaitForSeconds(delay);
    // The shaving may be destroyed during the wait, so the reference is resolved only now.
    if (Collider* c = collider.get()) c->SetEnabled(true);
}

void Spiral::ResetChisel() {
    // Clearing totalAngle and previousAngle together keeps the next Update from reading the drop
    // as a backward spin. stepLenght returns to 0 with totalLenght, so the next strip gets its
    // first ring at its very start.
    previousShape.clear();
    stepLenght = totalLenght = totalAngle = previousRadius = angularVelocity = previousAngle = 0.0f;
    averagePosCount = 0;
    UVsOffsetYSet = false;
    velocity = averagePos = previousPosition = Vector3::zero;
}

BrokenSpiral* Spiral::Break(Vector3 force, float inheritVelocity_, float inheritAngularVelocity,
                            float enableColliderDelay, float destroyDelay, ColliderType type) {
    // 1.
    LineMeshRenderer* line = lineMeshRenderer.get();
    // A refusal here changes nothing, so the strip can go on growing.
    if (!line || line->count() < 2) return nullptr;
    GameObject* brokenObject = line->gameObject();

    // 2. A fresh line takes over under the spiral; the grown one becomes the broken spiral. The
    // copy is made before the broken spiral's own parts are added, so it starts clean.
    GameObject* copy = Instantiate(brokenObject, transform());
    if (!copy) return nullptr;
    copy->SetName(brokenObject->name());
    // ClassicGrowth adds its turns and height changes to this pose, so the copy must start from
    // zero.
    copy->transform()->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
    copy->transform()->SetLocalScale(Vector3::one);
    LineMeshRenderer* fresh = copy->GetComponent<LineMeshRenderer>();
    // The copy was made from the grown line and must drop its rings. The holder's group also keeps
    // a reference to the line, which has to follow the swap below.
    if (fresh) fresh->ClearLine();
    lineMeshRenderer = fresh;
    if (SpiralsHolder* holder = spiralsHolder.get())
        for (SpiralsHolder::SpiralGroup& group : holder->spiralGroups)
            if (group.spiral.get() == this) group.line = fresh;
    auto* broken = brokenObject->AddComponent<BrokenSpiral>();

    // 3.
    brokenObject->SetName("BrokenSpiral");
    // Detaching with the world pose kept leaves the shaving where it was. The construction
    // collider stays with the spiral and is enabled again by the next growth.
    brokenObject->transform()->SetParent(nullptr, true);
    if (MeshCollider* construction = cylinderCollider.get()) construction->SetEnabled(false);

    // 4. The collider's kind follows how far the shaving curled; it comes on after a delay so the
    // shaving clears the knife first.
    Collider* collider = AddBrokenCollider(*brokenObject, *line);
    if (collider) {
        collider->SetEnabled(false);
        if (type != ColliderType::DISABLE) StartRoutine(EnableColliderAfter(collider, enableColliderDelay));
    }
    broken->m_Collider = collider;

    // 5.
    Rigidbody* body = brokenObject->GetComponent<Rigidbody>();
    if (!body) body = brokenObject->AddComponent<Rigidbody>();
    broken->m_Rigidbody = body;
    // The mean ring position stands in for the centre of mass, so the piece turns about its curl.
    body->SetCenterOfMass(averagePos);
    body->SetIsKinematic(false);
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    if (totalLenght == 0.0f) Log::Error("LENGHT SHOUND'NT BE EQUAL TO 0");
    body->SetMass(totalLenght * massByLenght);

    // 6.
    body->AddForce(velocity * inheritVelocity_, ForceMode::VelocityChange);
    // The inputs are in different frames: velocity is in world space, the spin is about the line's
    // own x axis, and force is turned from the spiral's axes into the world's.
    body->AddRelativeTorque(Vector3(angularVelocity * inheritAngularVelocity, 0.0f, 0.0f),
                            ForceMode::VelocityChange);
    body->AddForce(transform()->TransformDirection(force), ForceMode::VelocityChange);

    // 7. Long shavings float; short ones sink.
    if (Floater* floater = brokenObject->GetComponent<Floater>()) {
        // The test is strict: at the default of 30, a shaving of exactly 30 loses its Floater.
        if (totalLenght > minFloatingLength) {
            floater->floaterCollider = collider;
            floater->floaterRigidbody = body;
        } else {
            Destroy(floater);
        }
    }
    // 8.
    Destroy(brokenObject, destroyDelay);
    // 9. A bigger curl sounds lower.
    if (SoundManager* sounds = SoundManager::instance) {
        // The pitch reads previousRadius, which ResetChisel zeroes further down, so the sound has
        // to come first.
        const Vector3 at = spiralsHolder ? spiralsHolder->transform()->position() : transform()->position();
        sounds->PlaySound(sounds->throwSpiral, at, 1.0f, ThrowPitch(previousRadius), 0.0f);
    }

    // 10.
    if (CameraController* camera = CameraController::main; controlCameraDepth && camera)
        if (std::shared_ptr<CameraProfile> profile = camera->currentProfileRef())
            camera->SetDepth(profile->depth);

    // 11.
    ResetChisel();
    ++CarvingStats::brokenSpirals;
    return broken;
}

// ---- Authored bindings ----

void Spiral::CancelSpiral(float _StunDelay) {
    if (Controler* controller = Controler::instance) {
        controller->GrowDrawKnife();
        controller->LockControls(_StunDelay);
    }
}

void Spiral::DestroySpiralFx() {
    EffectsManager* effects = EffectsManager::instance;
    if (!effects) return;
    // The burst takes its size from the construction collider's bounds, or zero when the spiral
    // has none.
    const MeshCollider* c = cylinderCollider.get();
    effects->CreateSpiralDestroyed(transform()->position(), transform()->rotation(),
                                   c ? c->bounds().size() : Vector3::zero, velocity);
}

}  // namespace game
