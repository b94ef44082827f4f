#pragma once
// MyLib: the game's toolbox of stateless numeric, geometric and formatting helpers. Every caller
// relies on the exact rounding, clamping and tolerance rules written next to each helper, so
// changing one changes the behaviour of the features that use it.
//
// Angles are in degrees unless a helper says otherwise; vectors are the engine's single-precision
// vectors; random draws come from the engine's shared generator (engine::Random), so they follow
// any re-seeding done by MyRandom. All functions are static and may be called from any frame phase.
#include <memory>
#include <string>
#include <vector>

#include "game/util/GameCommon.h"

namespace engine {
class Rigidbody;
class Collider;
class Mesh;
class Texture2D;
class RectTransform;
}  // namespace engine

namespace game {

class MyLib {
public:
    MyLib() = delete;

    // ---- Indices and numbers ----

    // index wrapped into [0, size): LoopIndex(-1, 5) = 4, LoopIndex(-5, 5) = 0, LoopIndex(7, 5) = 2.
    // size must be > 0 (0 or less returns 0 instead of dividing by zero).
    static int LoopIndex(int index, int size);
    // Clamped linear map of x from [X1, X2] onto [Y1, Y2]; Y1 when X1 = X2.
    static float MyLerp(float X1, float X2, float Y1, float Y2, float x);
    // Samples curve with its key-time range mapped from [X1, X2] (not clamped) and its key-value
    // range mapped onto [Y1, Y2]. 0 for a curve with fewer than 2 keys; Y1 when Y1 = Y2.
    static float Evaluate(const AnimationCurve& curve, float X, float X1, float X2, float Y1, float Y2);
    // |a - b| <= tolerance: equality at the bound counts as equal.
    static bool IsApproximativelyEqual(float a, float b, float tolerance);
    static bool IntToBool(int Value) { return Value != 0; }
    static int BoolToInt(bool Value) { return Value ? 1 : 0; }
    static bool IsPair(int Nbr) { return Nbr % 2 == 0; }
    static void Swap(int& a, int& b);
    // Largest element; the list must not be empty (an empty list gives 0).
    static int MaxOfList(const std::vector<int>& list);
    static float MaxOfList(const std::vector<float>& list);

    // Fixed-decimals text of a non-negative number with thousands grouping: Virgule is the decimal
    // separator, Separateur the thousands separator. The fraction is rounded half to even and a
    // fraction that rounds up to a whole carries into the integer part:
    // NormalizeNumber(999.96, 1, ".", ",") = "1,000.0"; NormalizeNumber(1000000, 0, "", " ") =
    // "1 000 000".
    static std::string NormalizeNumber(float Nombre, int NbrChiffresApresVirgule, const std::string& Virgule,
                                       const std::string& Separateur);

    // ---- Random draws (shared generator) ----

    // A uniform float in [0, 1] is < 0.5 (or < Probability_True).
    static bool RandomBoolean();
    static bool RandomBoolean(float Probability_True);
    // Each component uniform in [min, max] of that component, drawn x first, then y, then z.
    static Vector3 RandomVector3(Vector3 min, Vector3 max);
    // Uniform integer in [min, max) other than exclude (when exclude lies in the range).
    static int RandomIntWithout(int min, int max, int exclude);
    // Length uniform in [minCharAmount, maxCharAmount), each character uniform from glyphs.
    static std::string RandomString(int minCharAmount, int maxCharAmount,
                                    const std::string& glyphs = "abcdefghijklmnopqrstuvwxyz0123456789");

    // ---- Geometry ----

    // Projection of point on the line through the two points (a segment when clamped). The line
    // direction is zero when the points are 1e-5 or less apart, so the result is linePoint1.
    static Vector3 NearestPointOnLine(Vector3 linePoint1, Vector3 linePoint2, Vector3 point,
                                      bool clamped = false);
    // Distance from point to the infinite line through the ray (the direction is unit length).
    static float DistanceToRay(Vector3 point, Vector3 rayOrigin, Vector3 rayDirection);
    template <class R>
    static float DistanceToRay(Vector3 point, const R& ray) {
        return DistanceToRay(point, ray.origin, ray.direction);
    }
    // PointsCount points on a circle: point n at angle n * step (negated when revert) + offset,
    // step = 360 / (PointsCount - 1) when Loop (the last point repeats the first), else
    // 360 / PointsCount. GetCirclePoints(1, 4) = (1, 0), (0, 1), (-1, 0), (0, -1).
    static std::vector<Vector2> GetCirclePoints(float Radius, int PointsCount, float offset = 0.0f,
                                                bool revert = false, bool Loop = false);
    // The same circle turned by LookRotation(direction, world up): it lies in the plane
    // perpendicular to direction.
    static std::vector<Vector3> GetCirclePoints(float radius, int pointsCount, Vector3 direction,
                                                float offset = 0.0f, bool revert = false, bool Loop = false);
    // (cos Angle, sin Angle) * Radius, Angle in degrees.
    static Vector2 AngleToPosition(float Angle, float Radius);

    // ---- Angles and rotations ----

    // Wrapped into [0, 360) and into (-180, 180].
    static float NormalizeAngle360(float angle);
    static float NormalizeAngle180(float angle);
    // Limits angle to the arc that runs counter-clockwise (increasing angles) from min to max,
    // wrap-around aware; outside the arc the nearer end is returned. Inside it, angle is returned
    // unchanged.
    static float ClampAngle(float angle, float min, float max);
    // Per component, the signed smallest difference target - current in (-180, 180].
    static Vector3 DeltaAngle(Vector3 current, Vector3 target);
    // The rotation that takes start to end: end * inverse(start).
    static Quaternion FromToRotation(Quaternion start, Quaternion end);
    // Turns transform (in world space) by the angle between its forward axis and the direction to
    // worldPosition, about their cross product.
    static void MyLookAt(Transform* transform, Vector3 worldPosition);
    // Intersection line of the planes through each transform's position with its up axis as
    // normal. False (outputs untouched) when the planes are parallel (|denominator| <= 1e-6).
    static bool planePlaneIntersection(Vector3& linePoint, Vector3& lineVec, const Transform* plane1,
                                       const Transform* plane2);

    // ---- Physics ----

    // One physics step of a PID controller turning body toward the Euler angles target
    // (degrees): the error is the shortest rotation's axis times its angle in radians; integral
    // (kept by the caller between steps) gains error * fixed step; the torque error * kp +
    // integral * ki - angular velocity * kd is applied as an angular acceleration. Call it from
    // FixedUpdate.
    static void DoRotationPID(Vector3 target, Rigidbody* rigidbody, Vector3& integral, float kp, float ki,
                              float kd);
    // Mean of the bodies' positions (zero for none).
    static Vector3 GetAverageCenter(const std::vector<Rigidbody*>& bodies);
    // Local centre and size of a box, capsule (size (2r, h + 2r, 2r)), sphere (2r on each axis)
    // or mesh collider (the bounds of its mesh); a zero box for anything else.
    static Bounds GetColliderLocalBounds(const Collider* collider);

    // ---- Polygons ----

    // P inside triangle A, B, C listed clockwise (x right, y up): P is not strictly left of any
    // edge, so points on an edge count as inside.
    static bool IsInTriangle(Vector2 P, Vector2 A, Vector2 B, Vector2 C);
    // Appends (A, B, C), or (C, B, A) when flip.
    static void AddTriangle(std::vector<int>& triangles, int A, int B, int C, bool flip);
    // Ear-clipping triangulation of a clockwise polygon: the remaining vertices are scanned from
    // list index 0; a vertex whose turn from the previous edge to the next is in [0, 180) degrees
    // (clockwise turns count as positive) and whose triangle contains no other remaining vertex is
    // cut off as (prev, vertex, next) and the scan resumes at list index 1; the last three vertices
    // form the final triangle. A polygon with no ear left stops early, so the result may hold
    // fewer than n - 2 triangles. Indices refer to shape.
    static std::vector<int> TriangulatePolylon(const std::vector<Vector2>& shape, bool flip = false);
    // Same, appending to out (no allocation when out has the capacity).
    static void TriangulatePolylon(const std::vector<Vector2>& shape, bool flip, std::vector<int>& out);

    // ---- Colours and meshes ----

    // Every channel of C2 lies in [channel of C1 - tolerance, channel of C1 + tolerance].
    static bool IsSameColor(Color C1, Color C2, float tolerance);
    // The palette of a texture: pixels sampled on a grid (step round(min(width, height) *
    // precisionTolerance), within [1, min(width, height)]), column by column; a sample joins the
    // first entry it matches within tolerance (the entry becomes their running mean) or starts a
    // new one; sampling stops once there are more than maxColorCount entries. Entries by count,
    // largest first (earlier first on ties).
    static std::vector<Color> GetMainColors(const Texture2D* texture, float tolerance,
                                            float precisionTolerance = 0.01f, int maxColorCount = 100);
    // One mesh: all vertices (and texture coordinates) appended; sub-mesh k gathers sub-mesh k of
    // every mesh, indices offset by the vertices before. Normals and bounds recomputed.
    static std::shared_ptr<Mesh> CombineMesh(const std::vector<std::shared_ptr<Mesh>>& meshes);

    // ---- Saved lists ----

    // A list of integers in the saves: the count under Key + "count", element k under Key + k.
    static void SaveIntList(const std::string& Key, const std::vector<int>& list);
    // The list saved under Key (empty when there is none).
    static std::vector<int> LoadIntList(const std::string& Key);
    // Appends to the list under "ScoreHistory", dropping the first element once when the list is
    // then longer than _HistoryMaxLenght.
    static void AddInScoreHistory(int _Value, int _HistoryMaxLenght);

    // ---- Scene ----

    // The pointer position (pixels) scaled from the screen's size to the rectangle's size, with the
    // origin at the rectangle's centre (zero without a rectangle or a screen).
    static Vector2 GetLocalMousePos(const RectTransform* rect);
    // The object's layer bit is set in layerMask.
    static bool IsInLayerMask(const GameObject* obj, int layerMask);
    // Every component of type T on the objects of the loaded scenes, inactive ones included.
    template <class T>
    static std::vector<T*> GetComponentsInScene() {
        return Runtime::Current().FindObjectsOfType<T>(true);
    }

    // Editor-only debug drawing: nothing is drawn in the game.
    static void DrawGizmoArrow(Vector3, Vector3) {}
    static void DrawGizmoCircle(Vector3, float, Vector3) {}
    static void DrawGizmoLocalWireCube(Vector3, Vector3, const Transform*) {}
};

}  // namespace game
