// Mesh data rules: normals from triangles (smooth when shared, hard when split, area-weighted),
// bounds, index validation, copies and destruction, and the winding of the built-in shapes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// A quad folded 90 degrees along the edge x = 0 like the front-right corner of a box: the front
// half (x in -1..0, facing -z) has area 1, the side half (z in 0..2, facing +x) area 2.
TEST(MeshNormals, SharedFoldIsSmoothAndAreaWeighted) {
    auto m = Mesh::Create("fold");
    m->SetVertices({{-1, 0, 0}, {-1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 2}, {0, 0, 2}});
    m->SetTriangles({0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5});
    m->RecalculateNormals();
    const auto& n = m->normals();
    ASSERT_EQ(n.size(), 6u);
    ExpectNear(n[0], {0, 0, -1}, "front, outer edge");
    ExpectNear(n[1], {0, 0, -1}, "front, outer edge");
    ExpectNear(n[4], {1, 0, 0}, "side, outer edge");
    ExpectNear(n[5], {1, 0, 0}, "side, outer edge");
    // On the fold each triangle counts with its area: vertex 2 touches both front triangles
    // (0.5 each) and one side triangle (1); vertex 3 one front and both side triangles. Counting
    // triangles instead of areas would give (1, 0, -2) and (2, 0, -1).
    ExpectNear(n[2], Vector3(2, 0, -2).normalized(), "fold, top");
    ExpectNear(n[3], Vector3(4, 0, -1).normalized(), "fold, bottom");
}

TEST(MeshNormals, SplitQuadsKeepHardEdges) {
    // The same fold with the edge vertices duplicated per face: no smoothing across it.
    auto m = Mesh::Create("split");
    m->SetVertices(
        {{-1, 0, 0}, {-1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 2}, {0, 0, 2}});
    m->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    m->RecalculateNormals();
    const auto& n = m->normals();
    for (int i = 0; i < 4; ++i)
        ExpectNear(n[static_cast<size_t>(i)], {0, 0, -1}, "front face");
    for (int i = 4; i < 8; ++i)
        ExpectNear(n[static_cast<size_t>(i)], {1, 0, 0}, "side face");
}

TEST(MeshNormals, DegenerateTrianglesAndTinyFacetsAreHarmless) {
    auto m = Mesh::Create();
    // A 1 mm triangle plus zero-padding triangles (0 0 0) as the line meshes write them.
    m->SetVertices({{0, 0, 0}, {0, 0.001f, 0}, {0.001f, 0.001f, 0}, {5, 5, 5}});
    m->SetTriangles({0, 1, 2, 0, 0, 0, 0, 0, 0});
    m->RecalculateNormals();
    ExpectNear(m->normals()[0], {0, 0, -1}, "tiny facet");
    ExpectNear(m->normals()[3], {0, 0, 0}, "unused vertex");
}

TEST(MeshData, BoundsAndIndexValidation) {
    LogCapture log;
    auto m = Mesh::Create("m");
    m->SetVertices({{-1, 2, 0}, {3, -4, 1}, {0, 0, 5}});
    m->SetTriangles({0, 1, 2});
    EXPECT_EQ(m->bounds().min(), Vector3(-1, -4, 0));
    EXPECT_EQ(m->bounds().max(), Vector3(3, 2, 5));

    struct Case {
        std::vector<int> indices;
        int subMesh;
        const char* message;
    } const bad[] = {
        {{0, 1}, 0, "not a multiple of 3"},
        {{0, 1, 3}, 0, "outside the 3 vertices"},
        {{0, -1, 2}, 0, "outside the 3 vertices"},
        {{0, 1, 2}, 1, "sub-mesh 1 out of range"},
    };
    for (const auto& c : bad) {
        log.Clear();
        m->SetTriangles(c.indices, c.subMesh);
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_EQ(m->GetTriangles(0), (std::vector<int>{0, 1, 2})) << "a refused list replaced the old one";
    }

    m->SetSubMeshCount(2);
    m->SetTriangles({2, 1, 0}, 1);
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2, 2, 1, 0}));
    m->Clear();
    EXPECT_EQ(m->vertexCount(), 0);
    EXPECT_EQ(m->subMeshCount(), 1);
    EXPECT_TRUE(m->GetTriangles(0).empty());
}

TEST(MeshData, CopiesAreIndependentAndDestroyEmptiesRefs) {
    Runtime rt;
    auto original = Primitives::Cube();
    auto copy = original->Clone();
    copy->mutableVertices()[0] = {9, 9, 9};
    copy->MarkVerticesChanged();
    EXPECT_NE(original->vertices()[0], copy->vertices()[0]);
    EXPECT_EQ(copy->GetTriangles(0), original->GetTriangles(0));

    Ref<Mesh> ref(copy.get());
    Destroy(copy.get());
    EXPECT_TRUE(ref) << "destroy is deferred to the end of the frame";
    rt.Step(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(copy->vertexCount(), 0) << "a destroyed mesh keeps its data";
}

// The built-in shapes must be wound clockwise from outside: normals recomputed from their
// triangles point the way their authored normals do.
TEST(MeshData, PrimitivesFaceOutward) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
    } const cases[] = {
        {"quad", Primitives::Quad()},          {"cube", Primitives::Cube()},
        {"sphere", Primitives::Sphere()},      {"cylinder", Primitives::Cylinder()},
        {"plane", Primitives::Plane(4, 4, 2)},
    };
    for (const auto& c : cases) {
        auto authored = c.mesh->normals();
        c.mesh->RecalculateNormals();
        for (size_t i = 0; i < authored.size(); ++i) {
            const Vector3 computed = c.mesh->normals()[i];
            if (computed == Vector3::zero) continue;  // a vertex no triangle uses (sphere seams)
            ASSERT_GT(Vector3::Dot(computed, authored[i]), 0.7f) << c.name << " vertex " << i;
        }
    }
}

}  // namespace
