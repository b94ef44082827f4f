// Tube geometry of single lines built in one go: the exact shared lists of a three-point square
// line in each way of sharing vertices, the mitre at a bend, the cap triangulation of a concave
// cross-section, material runs and texture tiling.
#include <gtest/gtest.h>

#include "LineTestSupport.h"

using namespace game;
using namespace linetest;

namespace {

const std::vector<Vector2> kSquare{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};

// Expected vertex: corner c of the square at height z along the line.
struct Corner {
    int c;
    float z;
};

struct ShareCase {
    const char* name;
    std::vector<int> smoothGroup;
    bool breakAll;
    std::vector<Corner> vertices;  // after the 8 cap entries
    std::vector<Vector2> uvs;      // after the 8 cap entries
    std::vector<int> quadTriangles;
};

std::vector<ShareCase> ShareCases() {
    ShareCase hard{"hard edges", {0, 0, 0, 0}, true, {}, {}, {}};
    // Every quad has its own four corners: A, B on this ring, C, D on the next.
    for (int point = 0; point < 2; ++point) {
        for (int i = 0; i < 4; ++i) {
            int j = (i + 1) % 4;
            float z0 = static_cast<float>(point), z1 = z0 + 1;
            hard.vertices.insert(hard.vertices.end(), {{i, z0}, {j, z0}, {i, z1}, {j, z1}});
            float u0 = i * 0.25f, u1 = u0 + 0.25f;
            hard.uvs.insert(hard.uvs.end(), {{u0, z0}, {u1, z0}, {u0, z1}, {u1, z1}});
            int a = 8 + point * 16 + i * 4;
            hard.quadTriangles.insert(hard.quadTriangles.end(), {a + 1, a, a + 2, a + 2, a + 3, a + 1});
        }
    }

    // Smooth all round: neighbouring quads of one point share their corners, the last edge closes
    // onto the first (whose U is then overwritten with 1), but points do not share.
    ShareCase groups{
        "smooth groups",
        {1, 1, 1, 1},
        true,
        {{0, 0},
         {1, 0},
         {0, 1},
         {1, 1},
         {2, 0},
         {2, 1},
         {3, 0},
         {3, 1},
         {0, 1},
         {1, 1},
         {0, 2},
         {1, 2},
         {2, 1},
         {2, 2},
         {3, 1},
         {3, 2}},
        {{1, 0},
         {0.25f, 0},
         {1, 1},
         {0.25f, 1},
         {0.5f, 0},
         {0.5f, 1},
         {0.75f, 0},
         {0.75f, 1},
         {1, 1},
         {0.25f, 1},
         {1, 2},
         {0.25f, 2},
         {0.5f, 1},
         {0.5f, 2},
         {0.75f, 1},
         {0.75f, 2}},
        {9,  8,  10, 10, 11, 9,  12, 9,  11, 11, 13, 12, 14, 12, 13, 13, 15, 14, 8,  14, 15, 15, 10, 8,
         17, 16, 18, 18, 19, 17, 20, 17, 19, 19, 21, 20, 22, 20, 21, 21, 23, 22, 16, 22, 23, 23, 18, 16}};

    // Smooth groups and smooth connections: the second point reuses the first point's far ring.
    ShareCase connected{
        "smooth groups and connections",
        {1, 1, 1, 1},
        false,
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}},
        {{1, 0},
         {0.25f, 0},
         {1, 1},
         {0.25f, 1},
         {0.5f, 0},
         {0.5f, 1},
         {0.75f, 0},
         {0.75f, 1},
         {1, 2},
         {0.25f, 2},
         {0.5f, 2},
         {0.75f, 2}},
        {9,  8,  10, 10, 11, 9,  12, 9,  11, 11, 13, 12, 14, 12, 13, 13, 15, 14, 8,  14, 15, 15, 10, 8,
         11, 10, 16, 16, 17, 11, 13, 11, 17, 17, 18, 13, 15, 13, 18, 18, 19, 15, 10, 15, 19, 19, 16, 10}};
    return {hard, groups, connected};
}

}  // namespace

TEST(LineMeshGeometryTest, ThreePointSquareLineInEachSharingMode) {
    for (const ShareCase& c : ShareCases()) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        LineMeshRenderer* line = MakeLine({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
        line->smoothGroup = c.smoothGroup;
        line->materialIDs = {0, 0, 0, 0};
        line->breakAll = c.breakAll;
        line->Refresh();

        // Caps first: start ring at z 0, end ring at z 2; the end cap's coordinates are mirrored.
        std::vector<Corner> all{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 2}, {1, 2}, {2, 2}, {3, 2}};
        all.insert(all.end(), c.vertices.begin(), c.vertices.end());
        const auto& v = line->verticesMain();
        ASSERT_EQ(v.size(), all.size());
        for (size_t k = 0; k < all.size(); ++k)
            ExpectVec(v[k], Vector3(kSquare[all[k].c].x, kSquare[all[k].c].y, all[k].z),
                      "vertex " + std::to_string(k));

        std::vector<Vector2> uvs{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, 1}, {1, 0}, {0, 0}, {0, 1}};
        uvs.insert(uvs.end(), c.uvs.begin(), c.uvs.end());
        const auto& uv = line->UVsMain();
        ASSERT_EQ(uv.size(), uvs.size());
        for (size_t k = 0; k < uvs.size(); ++k)
            ExpectVec(uv[k], uvs[k], "uv " + std::to_string(k));

        // Reserved cap slots (start cap (3, 0, 1), (1, 2, 3); end cap reversed on base 4), then
        // two triangles B A C, C D B per quad.
        std::vector<int> triangles{3, 0, 1, 1, 2, 3, 5, 4, 7, 7, 6, 5};
        triangles.insert(triangles.end(), c.quadTriangles.begin(), c.quadTriangles.end());
        ASSERT_EQ(line->subTrianglesMain().size(), 1u);
        EXPECT_EQ(line->subTrianglesMain()[0].triangles, triangles);

        EXPECT_FLOAT_EQ(line->positions[1].stretch, 1.0f);
        EXPECT_FLOAT_EQ(line->lenght(), 2.0f);
    }
}

TEST(LineMeshGeometryTest, MitreWidensTheRingInTheBendPlaneOnly) {
    Runtime rt;
    // A 90-degree turn to the right at (0, 0, 1).
    LineMeshRenderer* line = MakeLine({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    line->smoothGroup = {0, 0, 0, 0};
    line->materialIDs = {0, 0, 0, 0};
    line->Refresh();
    const LineMeshPosition& corner = line->positions[1];
    EXPECT_NEAR(corner.stretch, 1.4142136f, 1e-5f);
    ExpectVec(corner.rotation * Vector3::forward, Vector3(0.7071068f, 0, 0.7071068f), "bisector");
    // Each ring point (x, y) lands on both tube walls: x stretched across the corner, y untouched.
    for (size_t i = 0; i < kSquare.size(); ++i)
        ExpectVec(corner.shape3D[i], Vector3(kSquare[i].x, kSquare[i].y, 1 - kSquare[i].x),
                  "ring " + std::to_string(i));
    // The end point carries the turned frame.
    ExpectVec(line->positions[2].rotation * Vector3::forward, Vector3::right, "last forward");

    // A hairpin is held at the renderer's limit.
    LineMeshRenderer* hairpin = MakeLine({{0, 0, 0}, {0, 0, 1}, {0.1f, 0, 0}});
    hairpin->maxStretching = 3;
    hairpin->Refresh();
    EXPECT_FLOAT_EQ(hairpin->positions[1].stretch, 3.0f);
}

TEST(LineMeshGeometryTest, ConcaveCapsLeaveTheNotchOpen) {
    Runtime rt;
    LineMeshRenderer* line = MakeLine({{0, 0, 0}, {0, 0, 4}});
    // A clockwise L: the notch [1, 2] x [1, 2] is outside the polygon.
    line->shape = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    line->smoothGroup = std::vector<int>(6, 0);
    line->materialIDs = std::vector<int>(6, 0);
    line->startExtremityID = 0;
    line->endExtremityID = 1;
    line->Refresh();
    const auto& lists = line->subTrianglesMain();
    ASSERT_EQ(lists.size(), 2u);
    // Each cap list reserves 6n - 12 = 24 slots: the start cap in the first 4 triangles of list 0,
    // the end cap (base 6, reversed) in triangles 4 to 7 of list 1.
    std::vector<int> start(lists[0].triangles.begin(), lists[0].triangles.begin() + 24);
    std::vector<int> end(lists[1].triangles.begin(), lists[1].triangles.begin() + 24);
    EXPECT_EQ(start,
              (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(end,
              (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 7, 6, 9, 8, 6, 10, 9, 6, 11, 10, 6}));
    EXPECT_EQ(lists[1].triangles.size(), 24u);  // the quads went to material 0
    // Cap coordinates: the start cap maps the bounds onto [0, 1], the end cap mirrors them.
    ExpectVec(line->UVsMain()[2], Vector2(0.5f, 1), "start cap (1, 2)");
    ExpectVec(line->UVsMain()[6 + 2], Vector2(0.5f, 0), "end cap (1, 2)");
}

TEST(LineMeshGeometryTest, MaterialRunsAndTiling) {
    Runtime rt;
    // Square with two materials [0, 0, 1, 1]; material 1 tiles V by 2 and shifts U by 0.5.
    LineMeshRenderer* line = MakeLine({{0, 0, 0}, {0, 0, 3}, {0, 0, 5}});
    line->smoothGroup = {0, 0, 0, 0};
    line->materialIDs = {0, 0, 1, 1};
    line->UVsOptions = {UVsOption(), UVsOption({1, 2}, {0.5f, 0})};
    line->Refresh();
    ASSERT_EQ(line->subTrianglesMain().size(), 2u);
    // Second point's quads (distance 3 to 5), each edge's A, B, C, D: U runs 0 - 0.5 - 1 over each
    // pair of edges; material 1 reads ((u + 0.5) * 1, v * 2).
    const LineMeshPosition& p = line->positions[1];
    struct Edge {
        Vector2 a, b, c, d;
    };
    std::vector<Edge> expected{{{0, 3}, {0.5f, 3}, {0, 5}, {0.5f, 5}},
                               {{0.5f, 3}, {1, 3}, {0.5f, 5}, {1, 5}},
                               {{0.5f, 6}, {1, 6}, {0.5f, 10}, {1, 10}},
                               {{1, 6}, {1.5f, 6}, {1, 10}, {1.5f, 10}}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& f = p.facesVerticesIDs[i];
        const auto& uv = line->UVsMain();
        std::string edge = "edge " + std::to_string(i);
        ExpectVec(uv[f.indexA], expected[i].a, edge + " A");
        ExpectVec(uv[f.indexB], expected[i].b, edge + " B");
        ExpectVec(uv[f.indexC], expected[i].c, edge + " C");
        ExpectVec(uv[f.indexD], expected[i].d, edge + " D");
    }
    // Two quads of each of the two segments in each material list (plus the reserved caps in 0).
    EXPECT_EQ(line->subTrianglesMain()[0].triangles.size(), 12u + 2 * 2 * 6);
    EXPECT_EQ(line->subTrianglesMain()[1].triangles.size(), 2u * 2 * 6);
}

TEST(LineMeshGeometryTest, WidthAndTwistCurvesFollowTheNormalizedLength) {
    Runtime rt;
    LineMeshRenderer* line = MakeLine({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    line->widthX = AnimationCurve::Linear(0, 1, 1, 0.5f);
    line->twistRange = 90;
    line->twist = AnimationCurve::Linear(0, 0, 1, 1);
    line->Refresh();
    EXPECT_FLOAT_EQ(line->positions[2].scale.x, 0.5f);
    EXPECT_FLOAT_EQ(line->positions[2].scale.y, 1.0f);
    EXPECT_FLOAT_EQ(line->positions[1].twist, 45.0f);
    // The middle frame rolls by its own twist: its right axis turns 45 degrees about forward.
    Vector3 right = line->positions[1].rotation * Vector3::right;
    EXPECT_NEAR(std::fabs(right.y), 0.7071068f, 1e-5f);
    EXPECT_NEAR(right.z, 0, 1e-5f);
    Vector3 lastRight = line->positions[2].rotation * Vector3::right;
    EXPECT_NEAR(std::fabs(lastRight.y), 1, 1e-5f);
}
