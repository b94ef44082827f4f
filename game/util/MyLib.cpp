/*
 * Computes indices, angles, geometry, polygon triangles, colour palettes, merged meshes and saved
 * integer lists for game code, keeping nothing in the class between calls. Several helpers build
 * on others: the 3D circle rotates the 2D one, angle clamping measures arcs through the 0-to-360
 * wrap, triangulation relies on the point-in-triangle test, and the score history is loaded,
 * edited and saved whole. State lives outside: random draws advance the engine's generator, lists
 * go to Prefs, and the rotation controller accumulates into a vector its caller owns.
 */
#include "game/util/MyLib.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"

namespace game {

int MyLib::LoopIndex(int index, int size) {
    if (size <= 0) return 0;
    if (index >= 0) return index % size;
    // -(INT_MIN) overflows: take the magnitude in 64 bits.
    int64_t magnitude = -static_cast<int64_t>(index);
    // The outer modulo turns a full size back into 0 for exact multiples. With size 5, index -7
    // gives 5 - 2 = 3, and index -5 gives 5 - 0 = 5, which wraps to 0.
    return static_cast<int>((size - magnitude % size) % size);
}

float MyLib::MyLerp(float X1, float X2, float Y1, float Y2, float x) {
    // X1 may be larger than X2, since both differences then change sign: x = 7.5 between 10 and 0
    // gives -2.5 / -10 = 0.25.
    float t = X1 == X2 ? 0.0f : Mathf::Clamp01((x - X1) / (X2 - X1));
    return Y1 + (Y2 - Y1) * t;
}

float MyLib::Evaluate(const AnimationCurve& curve, float X, float X1, float X2, float Y1, float Y2) {
    if (curve.length() < 2) return 0.0f;
    // The ranges come from the keys alone, so a curve that overshoots between two keys can give a
    // result outside Y1 to Y2.
    float tMin = Mathf::Infinity, tMax = Mathf::NegativeInfinity;
    float vMin = Mathf::Infinity, vMax = Mathf::NegativeInfinity;
    for (const Keyframe& k : curve.keys) {
        tMin = std::min(tMin, k.time);
        tMax = std::max(tMax, k.time);
        vMin = std::min(vMin, k.value);
        vMax = std::max(vMax, k.value);
    }
    // X1 = X2 samples at X1 itself, as the callers tuned their curves against.
    float t = X1 == X2 ? X1 : tMin + (X - X1) / (X2 - X1) * (tMax - tMin);
    if (Y1 == Y2) return Y1;
    // A flat curve has no value range to map: its one value stands for the start of the range.
    if (vMax == vMin) return Y1;
    // With key values from 0 to 2, a sample of 1 mapped onto 10 to 20 gives 10 + 10 * 1 / 2 = 15.
    return Y1 + (Y2 - Y1) * (curve.Evaluate(t) - vMin) / (vMax - vMin);
}

bool MyLib::IsApproximativelyEqual(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

void MyLib::Swap(int& a, int& b) {
    int t = a;
    a = b;
    b = t;
}

int MyLib::MaxOfList(const std::vector<int>& list) {
    if (list.empty()) return 0;
    return *std::max_element(list.begin(), list.end());
}

float MyLib::MaxOfList(const std::vector<float>& list) {
    if (list.empty()) return 0.0f;
    return *std::max_element(list.begin(), list.end());
}

std::string MyLib::NormalizeNumber(float Nombre, int NbrChiffresApresVirgule, const std::string& Virgule,
                                   const std::string& Separateur) {
    const int p = std::max(0, NbrChiffresApresVirgule);
    // The integer part as a 32-bit integer: values outside its range saturate instead of wrapping.
    float whole = std::floor(Nombre);
    // Held in 64 bits so that neither the carry below nor negating the 32-bit minimum can
    // overflow.
    int64_t i = whole >= 2147483647.0f    ? std::numeric_limits<int32_t>::max()
                : whole <= -2147483648.0f ? std::numeric_limits<int32_t>::min()
                : std::isnan(whole)       ? 0
                                          : static_cast<int64_t>(whole);
    std::string fraction;
    if (NbrChiffresApresVirgule > 0) {
        const double s = std::pow(10.0, p);
        // Single precision, like the float the callers hand in; nearbyint rounds halves to even.
        float f = std::nearbyint((Nombre - static_cast<float>(i)) * static_cast<float>(s));
        // 999.96 with one decimal leaves about 0.96, scaled to 9.6 and rounded to 10. That needs
        // two digits, so the fraction becomes 0 and the integer part 1000.
        if (static_cast<double>(f) >= s) {
            f = 0.0f;
            ++i;
        }
        fraction = std::to_string(static_cast<int64_t>(f));
        // Leading zeros are lost in the number's text and must be put back: 1.05 with two decimals
        // gives 5, which has to read "05".
        if (static_cast<int>(fraction.size()) < p) fraction.insert(0, p - fraction.size(), '0');
    }

    std::string digits = std::to_string(i < 0 ? -i : i);
    std::string integer;
    integer.reserve(digits.size() + digits.size() / 3 * Separateur.size() + 1);
    if (i < 0) integer += '-';
    for (size_t k = 0; k < digits.size(); ++k) {
        // A separator goes in wherever the digits still to write are a multiple of three:
        // "1234567" gets one before the 2 (six left) and one before the 5 (three left). The k > 0
        // test stops "123" from starting with one.
        if (k > 0 && (digits.size() - k) % 3 == 0) integer += Separateur;
        integer += digits[k];
    }

    if (fraction.empty()) return integer;
    fraction.resize(p, '0');
    return integer + Virgule + fraction;
}

bool MyLib::RandomBoolean() {
    return Random::value() < 0.5f;
}

bool MyLib::RandomBoolean(float Probability_True) {
    // The comparison is strict, so a probability of 0 never yields true, even for a draw of
    // exactly 0.
    return Random::value() < Probability_True;
}

Vector3 MyLib::RandomVector3(Vector3 min, Vector3 max) {
    // Separate statements fix the order in which the generator is used; as arguments of an
    // ordinary function call, the draws could run in any order.
    float x = Random::Range(min.x, max.x);
    float y = Random::Range(min.y, max.y);
    float z = Random::Range(min.z, max.z);
    return {x, y, z};
}

int MyLib::RandomIntWithout(int min, int max, int exclude) {
    if (exclude < min || exclude >= max) return Random::Range(min, max);
    // Draws from a range one value shorter, then shifts results at or above exclude up by one,
    // which keeps the odds even without redrawing. For [0, 5) without 2, draws 0 and 1 stay while
    // 2 and 3 become 3 and 4. The range must hold at least two values here.
    int r = Random::Range(min, max - 1);
    return r >= exclude ? r + 1 : r;
}

std::string MyLib::RandomString(int minCharAmount, int maxCharAmount, const std::string& glyphs) {
    // The length is drawn before the empty check, so the generator is called even when glyphs is
    // empty.
    int count = Random::Range(minCharAmount, maxCharAmount);
    std::string out;
    if (glyphs.empty() || count <= 0) return out;
    out.reserve(count);
    for (int k = 0; k < count; ++k)
        out += glyphs[Random::Range(0, static_cast<int>(glyphs.size()))];
    return out;
}

Vector3 MyLib::NearestPointOnLine(Vector3 linePoint1, Vector3 linePoint2, Vector3 point, bool clamped) {
    // With a unit direction, t is a distance along the line, which is why it can be clamped to the
    // segment's length. From (0, 0, 0) to (10, 0, 0), the point (12, 3, 0) gives t = 12, clamped
    // to 10.
    Vector3 d = Vector3::Normalize(linePoint2 - linePoint1);
    float t = Vector3::Dot(point - linePoint1, d);
    if (clamped) t = Mathf::Clamp(t, 0.0f, Vector3::Distance(linePoint1, linePoint2));
    return linePoint1 + d * t;
}

float MyLib::DistanceToRay(Vector3 point, Vector3 rayOrigin, Vector3 rayDirection) {
    // The cross product's length is the perpendicular distance multiplied by the direction's
    // length, so a direction of length 2 would double the result.
    return Vector3::Cross(rayDirection, point - rayOrigin).magnitude();
}

std::vector<Vector2> MyLib::GetCirclePoints(float Radius, int PointsCount, float offset, bool revert,
                                            bool Loop) {
    std::vector<Vector2> points;
    if (PointsCount <= 0) return points;
    points.reserve(PointsCount);
    // A looping circle of one point would divide by zero; it is that one point at the offset.
    float step = Loop ? (PointsCount > 1 ? 360.0f / (PointsCount - 1) : 0.0f) : 360.0f / PointsCount;
    for (int n = 0; n < PointsCount; ++n) {
        float a = n * step;
        // Negated before the offset is added, so reversing keeps the same first point: offset 90
        // and step 90 run 90, 0, -90 instead of 90, 180, 270.
        if (revert) a = -a;
        a = (a + offset) * Mathf::Deg2Rad;
        points.emplace_back(std::cos(a) * Radius, std::sin(a) * Radius);
    }
    return points;
}

std::vector<Vector3> MyLib::GetCirclePoints(float radius, int pointsCount, Vector3 direction, float offset,
                                            bool revert, bool Loop) {
    // The flat circle lies in the XY plane, and this rotation carries its Z axis onto direction.
    Quaternion look = Quaternion::LookRotation(direction, Vector3::up);
    std::vector<Vector2> flat = GetCirclePoints(radius, pointsCount, offset, revert, Loop);
    std::vector<Vector3> points;
    points.reserve(flat.size());
    for (Vector2 p : flat)
        points.push_back(look * Vector3(p.x, p.y, 0.0f));
    return points;
}

Vector2 MyLib::AngleToPosition(float Angle, float Radius) {
    float a = Angle * Mathf::Deg2Rad;
    return {std::cos(a) * Radius, std::sin(a) * Radius};
}

float MyLib::NormalizeAngle360(float angle) {
    // fmod keeps the sign of its input: -30 stays -30 and needs a full turn added to become 330.
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // -1e-8 + 360 rounds to 360 in single precision.
    if (a >= 360.0f) a = 0.0f;
    return a;
}

float MyLib::NormalizeAngle180(float angle) {
    float a = NormalizeAngle360(angle);
    // The strict comparison leaves 180 as it is, so -180 also comes out as 180, while 190 becomes
    // -170.
    return a > 180.0f ? a - 360.0f : a;
}

float MyLib::ClampAngle(float angle, float min, float max) {
    // Both spans are measured from min, which makes arcs across 0 work. From 350 to 10 the arc is
    // 20: angle 5 lies 15 along it and is kept, while 90 lies 100 along it and is 100 from min but
    // 80 from max, so 10 is returned. Ties go to min.
    float arc = NormalizeAngle360(max - min);
    float from = NormalizeAngle360(angle - min);
    if (from <= arc) return angle;
    float toMin = std::fabs(Mathf::DeltaAngle(angle, min));
    float toMax = std::fabs(Mathf::DeltaAngle(angle, max));
    return toMin <= toMax ? min : max;
}

Vector3 MyLib::DeltaAngle(Vector3 current, Vector3 target) {
    return {Mathf::DeltaAngle(current.x, target.x), Mathf::DeltaAngle(current.y, target.y),
            Mathf::DeltaAngle(current.z, target.z)};
}

Quaternion MyLib::FromToRotation(Quaternion start, Quaternion end) {
    // The order matters: this result multiplied by start gives end, whereas inverse(start) * end
    // would express the turn in start's own axes.
    return end * Quaternion::Inverse(start);
}

void MyLib::MyLookAt(Transform* transform, Vector3 worldPosition) {
    if (!transform) return;
    Vector3 forward = transform->forward();
    Vector3 to = worldPosition - transform->position();
    float angle = Vector3::Angle(forward, to);
    // Perpendicular to both directions, so turning about it is the shortest way to the target. No
    // up direction is enforced, so any roll is left uncorrected.
    Vector3 axis = Vector3::Cross(forward, to);
    if (axis.sqrMagnitude() == 0.0f) return;  // already facing it (or exactly away: no unique axis)
    transform->Rotate(axis, angle, Space::World);
}

bool MyLib::planePlaneIntersection(Vector3& linePoint, Vector3& lineVec, const Transform* plane1,
                                   const Transform* plane2) {
    if (!plane1 || !plane2) return false;
    Vector3 n1 = plane1->up(), n2 = plane2->up();
    Vector3 p1 = plane1->position(), p2 = plane2->position();
    // Perpendicular to both normals, hence lying in both planes. It is not normalized: its length
    // is the sine of the angle between the planes.
    Vector3 vec = Vector3::Cross(n1, n2);
    // A direction inside plane 2, across the line: walking along it from p2 reaches plane 1.
    Vector3 across = Vector3::Cross(n2, vec);
    float denominator = Vector3::Dot(n1, across);
    // For unit normals the denominator is the squared sine of the angle between the planes, so the
    // limit rejects planes within about 0.06 degrees of parallel.
    if (std::fabs(denominator) <= 1e-6f) return false;
    // Solves Dot(n1, p2 + across * t - p1) = 0. For the plane y = 3 through (0, 3, 0) and the
    // plane x = 2 through (2, 0, 0), across is (0, 1, 0) and t is 3, giving the point (2, 3, 0).
    float t = Vector3::Dot(n1, p1 - p2) / denominator;
    lineVec = vec;
    linePoint = p2 + across * t;
    return true;
}

void MyLib::DoRotationPID(Vector3 target, Rigidbody* rigidbody, Vector3& integral, float kp, float ki,
                          float kd) {
    if (!rigidbody) return;
    Quaternion q = Quaternion::Euler(target) * Quaternion::Inverse(rigidbody->rotation());
    if (q.w < 0.0f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);  // the shortest way round
    float angle;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    axis = Vector3::Normalize(axis);
    Vector3 error = axis * angle * 0.017453292f;
    // Added before the torque is formed, so this step's error already counts. Each body needs its
    // own integral, or their errors would mix.
    integral += error * Time::fixedDeltaTime();
    // Damping acts on the body's angular velocity rather than on the change in error, so a sudden
    // jump of target adds no spike through kd.
    Vector3 torque = error * kp + integral * ki - rigidbody->angularVelocity() * kd;
    rigidbody->AddTorque(torque, ForceMode::Acceleration);
}

Vector3 MyLib::GetAverageCenter(const std::vector<Rigidbody*>& bodies) {
    Vector3 sum = Vector3::zero;
    int count = 0;
    for (const Rigidbody* body : bodies) {
        // Null entries are left out of the count as well as the sum, so they do not pull the mean
        // toward the origin.
        if (!body) continue;
        sum += body->position();
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : Vector3::zero;
}

Bounds MyLib::GetColliderLocalBounds(const Collider* collider) {
    // A dynamic_cast of a null pointer gives null, so a null collider passes through each test to
    // the zero box at the end.
    if (auto* box = dynamic_cast<const BoxCollider*>(collider)) return Bounds(box->center(), box->size());
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
        float r = capsule->radius(), h = capsule->height();
        // The height is taken as the straight part between the two end caps, along Y: radius 0.5
        // and height 1 give a box of 1 x 2 x 1.
        return Bounds(capsule->center(), Vector3(2 * r, h + 2 * r, 2 * r));
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
        float d = 2 * sphere->radius();
        return Bounds(sphere->center(), Vector3(d, d, d));
    }
    if (auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
        const std::vector<Vector3>& v = mesh->vertices();
        if (v.empty()) return Bounds();
        // Starts at a real vertex because growing a box from the origin would include the origin
        // even when the mesh lies far from it.
        Bounds b(v[0], Vector3::zero);
        for (Vector3 p : v)
            b.Encapsulate(p);
        return b;
    }
    return Bounds();
}

bool MyLib::IsInTriangle(Vector2 P, Vector2 A, Vector2 B, Vector2 C) {
    auto leftOf = [](Vector2 a, Vector2 b, Vector2 p) {
        // The sign of this cross product tells the side: positive is left of the edge from a to b,
        // zero is on its line.
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) > 0.0f;
    };
    return !leftOf(A, B, P) && !leftOf(B, C, P) && !leftOf(C, A, P);
}

void MyLib::AddTriangle(std::vector<int>& triangles, int A, int B, int C, bool flip) {
    // Reversing the order reverses the winding, and with it the side the triangle faces.
    if (flip) {
        triangles.push_back(C);
        triangles.push_back(B);
        triangles.push_back(A);
    } else {
        triangles.push_back(A);
        triangles.push_back(B);
        triangles.push_back(C);
    }
}

std::vector<int> MyLib::TriangulatePolylon(const std::vector<Vector2>& shape, bool flip) {
    std::vector<int> out;
    TriangulatePolylon(shape, flip, out);
    return out;
}

void MyLib::TriangulatePolylon(const std::vector<Vector2>& shape, bool flip, std::vector<int>& out) {
    const int n = static_cast<int>(shape.size());
    if (n < 3) return;
    // Small fixed buffer: cross-sections have a few dozen points; larger ones fall back to the heap.
    int stackList[64];
    std::vector<int> heapList;
    int* list = stackList;
    if (n > 64) {
        heapList.resize(n);
        list = heapList.data();
    }
    for (int k = 0; k < n; ++k)
        list[k] = k;
    int count = n;
    int k = 0;
    // Each pass either removes a vertex or moves k forward, so the loop ends even for a shape that
    // crosses itself. The clockwise square (0,0), (0,1), (1,1), (1,0) gives (3, 0, 1) and then (1,
    // 2, 3).
    while (k < count) {
        // Neighbours wrap around the remaining list; adding count keeps the index of the previous
        // one from going negative at k = 0.
        int a = list[(k - 1 + count) % count], b = list[k], c = list[(k + 1) % count];
        if (count == 3) {
            AddTriangle(out, a, b, c, flip);
            return;
        }
        Vector2 A = shape[a], B = shape[b], C = shape[c];
        Vector2 e1 = B - A, e2 = C - B;
        float cross = e1.x * e2.y - e1.y * e2.x;
        // Clockwise polygons turn right at convex corners (cross <= 0): those turns are positive.
        float turn = Vector2::Angle(e1, e2);
        if (cross > 0.0f) turn = -turn;
        // A straight corner (turn 0) passes and is cut off as a triangle of no area, while an edge
        // folding straight back (180) does not.
        bool ear = turn >= 0.0f && turn < 180.0f;
        if (ear) {
            for (int q = 0; q < count; ++q) {
                int idx = list[q];
                // The ear's own corners would count as inside, since points on an edge do. They
                // are skipped by index, so another vertex at the same position still blocks the
                // ear.
                if (idx == a || idx == b || idx == c) continue;
                if (IsInTriangle(shape[idx], A, B, C)) {
                    ear = false;
                    break;
                }
            }
        }
        if (ear) {
            AddTriangle(out, a, b, c, flip);
            // Closing the gap keeps the remaining vertices in outline order, which the neighbour
            // lookup depends on.
            for (int q = k; q < count - 1; ++q)
                list[q] = list[q + 1];
            --count;
            // The cut changed the neighbours of nearby vertices, so ones refused earlier may now
            // be ears and are tested again.
            k = 1;
        } else {
            ++k;
        }
    }
}

bool MyLib::IsSameColor(Color C1, Color C2, float tolerance) {
    // The fourth channel is alpha, so two colours differing only in transparency can fail to
    // match.
    for (int c = 0; c < 4; ++c)
        if (C2[c] < C1[c] - tolerance || C2[c] > C1[c] + tolerance) return false;
    return true;
}

std::vector<Color> MyLib::GetMainColors(const Texture2D* texture, float tolerance, float precisionTolerance,
                                        int maxColorCount) {
    std::vector<Color> palette;
    if (!texture) return palette;
    const int w = texture->width(), h = texture->height();
    const int side = std::min(w, h);
    if (side <= 0) return palette;
    // A 1000 x 500 texture at 0.01 samples every 5th pixel. The lower bound of 1 matters: a step
    // of 0 would never advance the loops.
    const int step = Mathf::Clamp(Mathf::RoundToInt(side * precisionTolerance), 1, side);
    std::vector<int> counts;
    for (int x = 0; x < w && static_cast<int>(palette.size()) <= maxColorCount; x += step) {
        for (int y = 0; y < h && static_cast<int>(palette.size()) <= maxColorCount; y += step) {
            const Color sample = texture->GetPixel(x, y);
            size_t k = 0;
            // Takes the first entry within tolerance, not the closest, so the result depends on
            // the sampling order.
            while (k < palette.size() && !IsSameColor(palette[k], sample, tolerance))
                ++k;
            if (k < palette.size()) {
                const float n = static_cast<float>(counts[k]);
                // Weights the old mean by its sample count: three samples averaging 0.2 and a new
                // 0.6 give (0.6 + 0.6) / 4 = 0.3. Later samples are matched against this moved
                // value.
                palette[k] = (palette[k] * n + sample) / (n + 1.0f);
                ++counts[k];
            } else {
                palette.push_back(sample);
                counts.push_back(1);
            }
        }
    }
    // Sorts positions instead of colours, so that palette and counts stay paired while they are
    // compared.
    std::vector<size_t> order(palette.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return counts[a] > counts[b]; });
    std::vector<Color> sorted;
    sorted.reserve(order.size());
    for (size_t k : order)
        sorted.push_back(palette[k]);
    return sorted;
}

std::shared_ptr<Mesh> MyLib::CombineMesh(const std::vector<std::shared_ptr<Mesh>>& meshes) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<std::vector<int>> subMeshes;
    bool allUVs = true;
    for (const auto& m : meshes) {
        if (!m) continue;
        // Must be read before this mesh's vertices are appended: after a first mesh of 4 vertices,
        // index 0 of the second becomes 4.
        const int offset = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), m->vertices().begin(), m->vertices().end());
        // One mesh without exactly one coordinate per vertex drops them for the whole result,
        // because later coordinates would no longer line up with their vertices.
        allUVs = allUVs && m->uv().size() == m->vertices().size();
        if (allUVs) uvs.insert(uvs.end(), m->uv().begin(), m->uv().end());
        if (static_cast<int>(subMeshes.size()) < m->subMeshCount()) subMeshes.resize(m->subMeshCount());
        for (int k = 0; k < m->subMeshCount(); ++k)
            for (int index : m->GetTriangles(k))
                subMeshes[k].push_back(index + offset);
    }
    auto combined = Mesh::Create("Combined");
    combined->SetVertices(std::move(vertices));
    if (allUVs) combined->SetUVs(std::move(uvs));
    combined->SetSubMeshCount(std::max<int>(1, static_cast<int>(subMeshes.size())));
    for (size_t k = 0; k < subMeshes.size(); ++k)
        combined->SetTriangles(std::move(subMeshes[k]), static_cast<int>(k), false);
    // Normals are derived from the triangles and vertices, so this has to follow both.
    combined->RecalculateNormals();
    combined->RecalculateBounds();
    return combined;
}

void MyLib::SaveIntList(const std::string& Key, const std::vector<int>& list) {
    // Saving {5, 8} under "ScoreHistory" writes "ScoreHistorycount" = 2, "ScoreHistory0" = 5 and
    // "ScoreHistory1" = 8. Elements left from a longer earlier list are not erased, but loading
    // stops at the count.
    Prefs::SetInt(Key + "count", static_cast<int>(list.size()));
    for (size_t k = 0; k < list.size(); ++k)
        Prefs::SetInt(Key + std::to_string(k), list[k]);
}

std::vector<int> MyLib::LoadIntList(const std::string& Key) {
    // A negative stored count is treated as empty; passed to reserve it would turn into a huge
    // size.
    const int count = std::max(0, Prefs::GetInt(Key + "count", 0));
    std::vector<int> list;
    list.reserve(count);
    for (int k = 0; k < count; ++k)
        list.push_back(Prefs::GetInt(Key + std::to_string(k), 0));
    return list;
}

void MyLib::AddInScoreHistory(int _Value, int _HistoryMaxLenght) {
    std::vector<int> history = LoadIntList("ScoreHistory");
    history.push_back(_Value);
    // The oldest score is at the front: with a limit of 3, adding 4 to {1, 2, 3} leaves {2, 3, 4}.
    // Every element moves down one key, which is why the whole list is saved again.
    if (static_cast<int>(history.size()) > _HistoryMaxLenght) history.erase(history.begin());
    SaveIntList("ScoreHistory", history);
}

Vector2 MyLib::GetLocalMousePos(const RectTransform* rect) {
    const int w = Screen::width(), h = Screen::height();
    if (!rect || w <= 0 || h <= 0) return Vector2::zero;
    const Vector2 size(rect->rect().width, rect->rect().height);
    const Vector2 pointer = Input::pointerPosition();
    // At pixel 480 of a screen 1920 wide, a rectangle 400 wide gives 0.25 * 400 - 200 = -100. Only
    // the rectangle's size is used, not its place on screen.
    return {pointer.x / w * size.x - size.x * 0.5f, pointer.y / h * size.y - size.y * 0.5f};
}

bool MyLib::IsInLayerMask(const GameObject* obj, int layerMask) {
    if (!obj) return false;
    int layer = obj->layer();
    // Shifting a 32-bit value by a negative amount or by 32 or more is undefined, so such layers
    // are refused first.
    if (layer < 0 || layer >= 32) return false;
    return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

}  // namespace game
