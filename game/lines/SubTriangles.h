#pragma once
// SubTriangles: one triangle list (vertex indices, three per triangle). A line keeps one per
// sub-mesh; a point keeps one per material slot recording where its quads sit in those lists.
#include <vector>

namespace game {

struct SubTriangles {
    std::vector<int> triangles;

    SubTriangles() = default;
    explicit SubTriangles(const std::vector<int>& triangles_) : triangles(triangles_) {}
};

}  // namespace game
