/*
 * Reduces a point cloud to the corners of its convex hull. ComputeConvexHull lets Bullet find the
 * corners, falls back to Distinct when the points span no volume, and sends the result through
 * ExtremePoints when it exceeds the limit.
 */
#include "engine/physics/ConvexHull.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<Vector3> Distinct(std::vector<Vector3> points) {
    auto less = [](const Vector3& a, const Vector3& b) {
        return a.x != b.x ? a.x < b.x : (a.y != b.y ? a.y < b.y : a.z < b.z);
    };
    auto same = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    std::sort(points.begin(), points.end(), less);
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    return points;
}

// The points extreme along `count` directions on a Fibonacci sphere (deterministic, even).
std::vector<Vector3> ExtremePoints(const std::vector<Vector3>& points, int count) {
    const float golden = 3.14159265358979f * (3.0f - std::sqrt(5.0f));
    std::vector<bool> keep(points.size(), false);
    for (int i = 0; i < count; ++i) {
        // Heights sit in the middle of equal bands: a count of 4 gives y = 0.75, 0.25, -0.25 and
        // -0.75, each direction turned by the golden angle from the one before. Two directions can
        // pick the same point, so fewer than count may come back.
        float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        float phi = golden * static_cast<float>(i);
        Vector3 dir(std::cos(phi) * r, y, std::sin(phi) * r);
        size_t best = 0;
        float bestDot = Vector3::Dot(points[0], dir);
        for (size_t k = 1; k < points.size(); ++k) {
            float d = Vector3::Dot(points[k], dir);
            if (d > bestDot) {
                bestDot = d;
                best = k;
            }
        }
        keep[best] = true;
    }
    std::vector<Vector3> out;
    for (size_t k = 0; k < points.size(); ++k)
        if (keep[k]) out.push_back(points[k]);
    return out;
}

}  // namespace

std::vector<Vector3> ComputeConvexHull(const std::vector<Vector3>& points, int maxVertices) {
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    // A smaller limit is raised to 4, the fewest corners that can enclose a volume.
    maxVertices = std::max(4, maxVertices);
    if (points.empty()) return {};
    std::vector<Vector3> corners;
    if (points.size() >= 4) {
        btConvexHullComputer hull;
        // Bullet reads three consecutive floats at each stride, starting from the first point's x.
        // The two zeros ask for no shrinking.
        hull.compute(&points[0].x, static_cast<int>(sizeof(Vector3)), static_cast<int>(points.size()), 0, 0);
        // A flat or linear cloud gives no volume; Bullet then returns fewer than four corners.
        if (hull.vertices.size() >= 4)
            for (int i = 0; i < hull.vertices.size(); ++i)
                corners.emplace_back(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z());
    }
    if (corners.empty()) corners = Distinct(points);
    if (static_cast<int>(corners.size()) > maxVertices) corners = ExtremePoints(corners, maxVertices);
    return corners;
}

}  // namespace engine
