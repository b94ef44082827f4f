#pragma once
// Convex hull of a point cloud, for convex mesh colliders. Pure function, any thread.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// The hull's corner points (input points, up to the hull computation's rounding, about 1e-4 of
// the cloud's size). With more than maxVertices corners the hull is simplified to the points that are
// extreme along maxVertices directions spread evenly over the sphere, so it keeps its outline
// with at most maxVertices corners. Degenerate input (fewer than four points, or all on a plane
// or a line) comes back as its distinct points, capped the same way.
std::vector<Vector3> ComputeConvexHull(const std::vector<Vector3>& points, int maxVertices = 255);

}  // namespace engine
