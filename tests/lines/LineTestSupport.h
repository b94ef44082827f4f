#pragma once
// Small helpers shared by the line tests: a renderer on a fresh object and a geometric view of
// its mesh data (triangles as corner positions, so two builds that share vertices differently
// can still be compared).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/lines/LineMeshRenderer.h"

namespace linetest {

using namespace game;

inline LineMeshRenderer* MakeLine(const std::vector<Vector3>& points, const std::string& name = "Line") {
    GameObject* go = GameObject::Create(name);
    auto* line = go->AddComponent<LineMeshRenderer>();
    for (Vector3 p : points) {
        LineMeshPosition point;
        point.position = p;
        line->positions.push_back(point);
    }
    return line;
}

inline void ExpectVec(Vector3 got, Vector3 expected, const std::string& what, float tolerance = 1e-5f) {
    EXPECT_NEAR(got.x, expected.x, tolerance) << what;
    EXPECT_NEAR(got.y, expected.y, tolerance) << what;
    EXPECT_NEAR(got.z, expected.z, tolerance) << what;
}

inline void ExpectVec(Vector2 got, Vector2 expected, const std::string& what, float tolerance = 1e-5f) {
    EXPECT_NEAR(got.x, expected.x, tolerance) << what;
    EXPECT_NEAR(got.y, expected.y, tolerance) << what;
}

// Every non-degenerate triangle as its three corner positions (rounded to 1e-4), rotated so the
// smallest corner comes first (winding kept), sorted.
using Tri = std::array<std::array<long, 3>, 3>;
inline std::vector<Tri> Triangles(const LineMeshRenderer& line) {
    std::vector<Tri> out;
    const auto& v = line.verticesMain();
    for (const SubTriangles& list : line.subTrianglesMain()) {
        for (size_t t = 0; t + 2 < list.triangles.size(); t += 3) {
            int a = list.triangles[t], b = list.triangles[t + 1], c = list.triangles[t + 2];
            if (a == b && b == c) continue;  // blanked
            Tri tri;
            int idx[3] = {a, b, c};
            for (int k = 0; k < 3; ++k) {
                Vector3 p = v[idx[k]];
                tri[k] = {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
            }
            std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
            out.push_back(tri);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace linetest
