// Mesh data rules: normals from triangles (smooth when shared, hard when split, area-weighted),
// bounds, index validation, copies and destruction, the winding of the built-in shapes, and the
// partial updates of meshes edited in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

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

namespace {
// A strip of quads along x sharing their edges (smooth), two sub-meshes alternating.
void Strip(int quads, float bend, std::vector<Vector3>& v, std::vector<Vector2>& uv,
           std::vector<std::vector<int>>& subs) {
    v.clear();
    uv.clear();
    subs.assign(2, {});
    for (int i = 0; i <= quads; ++i) {
        const float y = bend * static_cast<float>(i * i);
        v.push_back({static_cast<float>(i), y, 0});
        v.push_back({static_cast<float>(i), y, 1});
        uv.push_back({static_cast<float>(i), 0});
        uv.push_back({static_cast<float>(i), 1});
    }
    for (int i = 0; i < quads; ++i) {
        const int a = 2 * i;
        subs[static_cast<size_t>(i % 2)].insert(subs[static_cast<size_t>(i % 2)].end(),
                                                {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}
}  // namespace

// Edits in place against the same lists loaded whole: same normals, bounds that hold every
// vertex, and the changed vertices (with their neighbours' normals) listed for the upload.
TEST(MeshData, PartialUpdatesMatchAWholeReload) {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<std::vector<int>> subs;
    Strip(8, 0.1f, v, uv, subs);
    auto mesh = Mesh::Create("edited");
    mesh->SetVertices(v);
    mesh->SetUVs(uv);
    mesh->SetSubMeshCount(2);
    for (int s = 0; s < 2; ++s)
        mesh->SetTriangles(subs[static_cast<size_t>(s)], s, false);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->MarkUploaded();

    struct Edit {
        const char* name;
        std::function<void(std::vector<int>& movedVertices, std::vector<int> changedSlots[2])> apply;
    } const edits[] = {
        {"one vertex moved",
         [&](std::vector<int>& moved, std::vector<int>*) {
             v[4] += Vector3(0, 0.5f, 0);
             moved = {4};
         }},
        {"vertices moved outside the old bounds",
         [&](std::vector<int>& moved, std::vector<int>*) {
             v[16] = {8, 3, 0};
             v[17] = {8, 3, 1};
             moved = {17, 16, 16};
         }},
        {"a triangle blanked, another rewritten",
         [&](std::vector<int>&, std::vector<int>* slots) {
             for (int k = 0; k < 3; ++k)
                 subs[0][static_cast<size_t>(k)] = 0;
             subs[1][3] = 3;
             subs[1][4] = 5;
             subs[1][5] = 4;
             slots[0] = {0, 1, 2};
             slots[1] = {3, 4, 5};
         }},
        {"grown by one quad",
         [&](std::vector<int>&, std::vector<int>*) {
             const int a = static_cast<int>(v.size()) - 2;
             v.push_back({9, 4, 0});
             v.push_back({9, 4, 1});
             uv.push_back({9, 0});
             uv.push_back({9, 1});
             subs[0].insert(subs[0].end(), {a, a + 1, a + 3, a, a + 3, a + 2});
         }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        std::vector<int> moved, slots[2];
        e.apply(moved, slots);
        const uint64_t indexVersion = mesh->indexVersion();
        bool trianglesChanged = false;
        mesh->UpdateVertices(v, uv, moved);
        for (int s = 0; s < 2; ++s) {
            if (slots[s].empty() && subs[static_cast<size_t>(s)].size() == mesh->GetTriangles(s).size())
                continue;
            mesh->UpdateTriangles(s, subs[static_cast<size_t>(s)], slots[s]);
            trianglesChanged = true;
        }
        mesh->RecalculateNormalsOfChanges();
        EXPECT_EQ(mesh->indexVersion() != indexVersion, trianglesChanged);

        auto whole = Mesh::Create("whole");
        whole->SetVertices(v);
        whole->SetSubMeshCount(2);
        for (int s = 0; s < 2; ++s)
            whole->SetTriangles(subs[static_cast<size_t>(s)], s, false);
        whole->RecalculateNormals();
        ASSERT_EQ(mesh->vertices(), v);
        ASSERT_EQ(mesh->uv(), uv);
        for (int s = 0; s < 2; ++s)
            EXPECT_EQ(mesh->GetTriangles(s), subs[static_cast<size_t>(s)]);
        ASSERT_EQ(mesh->normals().size(), v.size());
        for (size_t i = 0; i < v.size(); ++i)
            ExpectNear(mesh->normals()[i], whole->normals()[i], ("normal " + std::to_string(i)).c_str());
        for (const Vector3& p : v)
            EXPECT_TRUE(mesh->bounds().Contains(p));
        // Only what changed goes to the GPU: the moved vertices and the ones whose normals follow.
        EXPECT_FALSE(mesh->wholeUploadNeeded());
        for (int i : moved)
            EXPECT_TRUE(std::binary_search(mesh->changedVerticesForUpload().begin(),
                                           mesh->changedVerticesForUpload().end(), i));
        EXPECT_LT(mesh->changedVerticesForUpload().size(), v.size());
        mesh->MarkUploaded();
    }

    // A bad index refuses the whole update; a whole-list setter ends the partial bookkeeping.
    {
        LogCapture log;
        std::vector<int> bad = subs[0];
        bad[0] = 99;
        const std::vector<int> before = mesh->GetTriangles(0);
        mesh->UpdateTriangles(0, bad, {0});
        EXPECT_EQ(mesh->GetTriangles(0), before);
        EXPECT_TRUE(log.Contains("triangle index 99 is outside"));
    }
    mesh->SetVertices(v);
    EXPECT_TRUE(mesh->wholeUploadNeeded());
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
