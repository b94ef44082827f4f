// The renderer's edit path: requests recorded by the setters, their propagation along the line,
// the once-per-frame rebuild, its agreement with a full rebuild, position queries and the error
// messages of misuse.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LineTestSupport.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace game;
using namespace linetest;

namespace {

// A line built point by point through the edit path, rebuilt by one frame.
LineMeshRenderer* GrowLine(Runtime& rt, const std::vector<Vector3>& points, bool breakAll = true) {
    LineMeshRenderer* line = MakeLine({});
    line->breakAll = breakAll;
    line->smoothGroup = {1, 1, 0, 0};
    line->materialIDs = {0, 0, 1, 1};
    for (size_t i = 0; i < points.size(); ++i) {
        line->Add();
        line->SetPosition(static_cast<int>(i), points[i]);
    }
    rt.Step(1.0 / 60);
    return line;
}

// The same points built in one go.
LineMeshRenderer* FullLine(const LineMeshRenderer& like) {
    LineMeshRenderer* line = MakeLine({}, "Reference");
    line->positions = like.positions;  // with their manual values
    line->breakAll = like.breakAll;
    line->smoothGroup = like.smoothGroup;
    line->materialIDs = like.materialIDs;
    line->loop = like.loop;
    line->Refresh();
    return line;
}

// Same triangles, and the same distances along the line, as the line built in one go.
void ExpectSameAsFullRebuild(const LineMeshRenderer& line) {
    LineMeshRenderer* full = FullLine(line);
    EXPECT_EQ(Triangles(line), Triangles(*full));
    for (int k = 0; k < line.count(); ++k)
        EXPECT_NEAR(line.positions[k].distanceOnLine, full->positions[k].distanceOnLine, 1e-5f)
            << "point " << k;
}

}  // namespace

TEST(LineMeshRendererTest, EditsRebuiltOnceAfterUpdatesMatchAFullRebuild) {
    const std::vector<Vector3> path{{0, 0, 0}, {0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 4}};
    for (bool breakAll : {true, false}) {
        SCOPED_TRACE(breakAll ? "hard connections" : "smooth connections");
        Runtime rt;
        LineMeshRenderer* line = GrowLine(rt, {path[0], path[1], path[2]}, breakAll);
        EXPECT_TRUE(line->refreshRequestsIDs().empty());
        ExpectSameAsFullRebuild(*line);

        // Appending refreshes the previous point's frame and builds the quads and the new end cap
        // in the same frame.
        line->Add();
        line->SetPosition(3, path[3]);
        line->Add();
        line->SetPosition(4, path[4]);
        EXPECT_FALSE(line->refreshRequestsIDs().empty());
        rt.Step(1.0 / 60);
        ExpectSameAsFullRebuild(*line);

        // Moving a middle point changes the rings on both sides of it; no crack may remain.
        line->SetPosition(2, Vector3(2, 0, 2));
        rt.Step(1.0 / 60);
        ExpectSameAsFullRebuild(*line);

        // Two far-apart points moved in the same frame.
        line->SetPosition(1, Vector3(0, 1, 1));
        line->SetPosition(4, Vector3(0, 2, 5));
        rt.Step(1.0 / 60);
        ExpectSameAsFullRebuild(*line);

        // Removing points, from the middle and from the start.
        line->RemoveAt(2);
        rt.Step(1.0 / 60);
        ExpectSameAsFullRebuild(*line);
        line->RemoveAt(0);
        rt.Step(1.0 / 60);
        ExpectSameAsFullRebuild(*line);
        EXPECT_FLOAT_EQ(line->positions[0].distanceOnLine, 0.0f);
    }
}

TEST(LineMeshRendererTest, MovingAPointRefreshesTheFollowingPointsUpToAManualFrame) {
    for (bool manualFrame : {false, true}) {
        SCOPED_TRACE(manualFrame ? "manual frame at point 6" : "automatic frames");
        Runtime rt;
        std::vector<Vector3> points;
        for (int i = 0; i < 10; ++i)
            points.emplace_back(0, 0, static_cast<float>(i));
        LineMeshRenderer* line = GrowLine(rt, points);
        if (manualFrame) {
            line->SetPosition(6, points[6]);
            line->SetRotation(6, Quaternion::identity);
            rt.Step(1.0 / 60);
        }
        const std::vector<Vector3> ringBefore = line->positions[1].shape3D;
        const std::vector<Vector3> ring0Before = line->positions[0].shape3D;

        line->SetPosition(2, Vector3(1, 0, 2));
        rt.Step(1.0 / 60);

        // Point 1's frame follows the new bisector; point 0 is untouched.
        EXPECT_NE(line->positions[1].shape3D, ringBefore);
        EXPECT_EQ(line->positions[0].shape3D, ring0Before);
        // Distances accumulate: two segments of sqrt 2 replace two of length 1.
        const float shift = 2 * std::sqrt(2.0f) - 2;
        for (int k = 3; k < 10; ++k) {
            bool refreshed = !manualFrame || k < 6;
            EXPECT_NEAR(line->positions[k].distanceOnLine, k + (refreshed ? shift : 0.0f), 1e-4f)
                << "point " << k;
        }
        if (!manualFrame) {
            // Two cascades in one frame: the later one must not run before the earlier one reaches it.
            line->SetPosition(3, Vector3(0, 1, 3));
            line->SetPosition(7, Vector3(0, -1, 7));
            rt.Step(1.0 / 60);
            ExpectSameAsFullRebuild(*line);
        }
    }
}

TEST(LineMeshRendererTest, InsertShiftsPendingRequests) {
    Runtime rt;
    LineMeshRenderer* line = GrowLine(rt, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
    line->SetScale(3, Vector2(2, 2));  // requests 2 and 3
    ASSERT_NE(line->Insert(1), nullptr);
    // The scale requests moved with their points; the new point and its predecessor are requested.
    ASSERT_EQ(line->refreshRequests().size(), 5u);
    EXPECT_TRUE(line->refreshRequests()[0] && line->refreshRequests()[0]->smoothConnection);
    EXPECT_TRUE(line->refreshRequests()[1] && line->refreshRequests()[1]->shapeSize);
    EXPECT_FALSE(line->refreshRequests()[2]);
    EXPECT_TRUE(line->refreshRequests()[3] && line->refreshRequests()[3]->scale);
    EXPECT_TRUE(line->refreshRequests()[4] && line->refreshRequests()[4]->scale);
    line->SetPosition(1, Vector3(0, 0, 0.5f));
    rt.Step(1.0 / 60);
    EXPECT_EQ(Triangles(*line), Triangles(*FullLine(*line)));
}

TEST(LineMeshRendererTest, LoopingAndRegeneration) {
    Runtime rt;
    LineMeshRenderer* line = GrowLine(rt, {{0, 0, 0}, {1, 0, 1}, {0, 0, 2}, {-1, 0, 1}}, false);
    line->SetLoop(true);
    rt.Step(1.0 / 60);
    // The last point now has quads back to the first; its next point is point 0.
    EXPECT_FALSE(line->positions[3].isLast);
    EXPECT_EQ(line->GetNextPosition(3), &line->positions[0]);
    EXPECT_EQ(line->GetPreviousPosition(0), &line->positions[3]);
    size_t grown = line->verticesMain().size();

    // A regeneration starts the shared lists over: no more vertices than a fresh build needs.
    line->Regenerate();
    EXPECT_TRUE(line->regenerateAllVertices());
    rt.Step(1.0 / 60);
    EXPECT_FALSE(line->regenerateAllVertices());
    EXPECT_LE(line->verticesMain().size(), grown);
    std::vector<Tri> regenerated = Triangles(*line);
    // Same ring geometry as the loop built in one go (the incremental path also caps point 0 and
    // the last point, which a full rebuild of a loop does not).
    LineMeshRenderer* full = FullLine(*line);
    for (const Tri& t : Triangles(*full))
        EXPECT_TRUE(std::binary_search(regenerated.begin(), regenerated.end(), t));

    line->ClearLine();
    EXPECT_EQ(line->count(), 0);
    EXPECT_EQ(line->verticesMain().size(), 8u);
    EXPECT_EQ(line->subTrianglesMain()[0].triangles, std::vector<int>(12, 0));
}

TEST(LineMeshRendererTest, SetShapeWithAnotherPointCountRegeneratesTheLine) {
    Runtime rt;
    LineMeshRenderer* line = GrowLine(rt, {{0, 0, 0}});
    std::vector<Vector2> triangle{{0, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    line->SetShape(0, triangle);
    // The one point's cross-section becomes the line's; its per-edge lists follow the new length.
    EXPECT_EQ(line->shape.size(), 3u);
    EXPECT_EQ(line->positions[0].materialIDs, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(line->positions[0].smoothConnections.size(), 3u);
    EXPECT_TRUE(line->regenerateAllVertices());
    rt.Step(1.0 / 60);
    EXPECT_EQ(line->verticesMain().size(), 6u);
    EXPECT_EQ(line->subTrianglesMain()[0].triangles.size(), 6u);
}

TEST(LineMeshRendererTest, TwistSetOnAPointRollsItsFrame) {
    Runtime rt;
    LineMeshRenderer* line = GrowLine(rt, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    line->SetTwist(1, 90);
    rt.Step(1.0 / 60);
    ExpectVec(line->positions[1].rotation * Vector3::right, line->positions[0].rotation * Vector3::up,
              "rolled", 1e-4f);
}

TEST(LineMeshRendererTest, PositionAndDirectionAlongTheLine) {
    Runtime rt;
    LineMeshRenderer* line = MakeLine({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}});
    line->transform()->SetPosition(Vector3(10, 0, 0));
    line->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    line->Refresh();
    const Quaternion world = Quaternion::Euler(0, 90, 0);
    struct Case {
        float d;
        Vector3 local;
        float yaw;  // of the local rotation
    };
    for (const Case& c : std::vector<Case>{{-1, {0, 0, -1}, 0},    // behind the start, straight
                                           {1, {0, 0, 1}, 22.5f},  // halfway to the bend
                                           {3, {1, 0, 2}, 67.5f},  // after the bend
                                           {6, {4, 0, 2}, 90}}) {  // two units beyond the end
        Vector3 p;
        Quaternion q;
        line->GetPositionAndDirection(c.d, p, q);
        ExpectVec(p, Vector3(10, 0, 0) + world * c.local, "position at " + std::to_string(c.d));
        ExpectVec(q * Vector3::forward, world * (Quaternion::Euler(0, c.yaw, 0) * Vector3::forward),
                  "forward at " + std::to_string(c.d));
    }

    // A twisted straight rail: the rider sees the roll unless it asks to ignore it.
    LineMeshRenderer* twisted = MakeLine({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, "Twisted");
    twisted->twistRange = 90;
    twisted->twist = AnimationCurve::Linear(0, 0, 1, 1);
    twisted->Refresh();
    Vector3 p;
    Quaternion rolled, plain;
    twisted->GetPositionAndDirection(1.5f, p, rolled);
    twisted->GetPositionAndDirection(1.5f, p, plain, 0, false, true);
    EXPECT_NEAR(Quaternion::Angle(rolled, Quaternion::identity), 67.5f, 1e-2f);
    ExpectVec(plain * Vector3::up, Vector3::up, "ignoring the twist", 1e-4f);
}

TEST(LineMeshRendererTest, MisuseIsReportedAndIgnored) {
    Runtime rt;
    LineMeshRenderer* line = GrowLine(rt, {{0, 0, 0}, {0, 0, 1}});
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    std::vector<Case> cases{
        {[&] { EXPECT_EQ(line->Insert(3), nullptr); }, "Insert() index was out of range"},
        {[&] { EXPECT_EQ(line->Insert(-1), nullptr); }, "Insert() index was out of range"},
        {[&] { line->SetPosition(2, Vector3::one); }, "SetPosition() index was out of range"},
        {[&] { line->SetRotation(-1, Quaternion::identity); }, "SetRotation() index was out of range"},
        {[&] { line->SetScale(5, Vector2::one); }, "SetScale() index was out of range"},
        {[&] { line->SetTwist(2, 1); }, "SetTwist() index was out of range"},
        {[&] {
             line->SetShape(2, {{0, 0}, {0, 1}, {1, 0}});
         },
         "SetShape() index was out of range"},
        {[&] {
             line->SetSmoothGroup(2, {0, 0, 0, 0});
         },
         "SetSmoothGroup() index was out of range"},
        {[&] { line->SetLoopSmoothing(2, true); }, "SetLoopSmoothing() index was out of range"},
        {[&] { line->SetSmoothConnection(2, {true}); }, "SetSmoothConnection() index was out of range"},
        {[&] {
             line->SetMaterialIDs(2, {0, 0, 0, 0});
         },
         "SetMaterialIDs() index was out of range"},
        {[&] {
             line->SetSmoothGroup(0, {1, 1});
         },
         "SetSmoothGroup() smoothGroup size doesn't match shape size"},
        {[&] {
             line->SetMaterialIDs(1, {1, 1, 1});
         },
         "SetMaterialIDs() materialIDs size doesn't match shape size"},
        {[&] { line->RemoveAt(2); }, "RemoveAt() index was out of range"},
        {[&] { EXPECT_EQ(line->GetNextPosition(2), nullptr); }, "index out of bounds"},
        {[&] { EXPECT_EQ(line->GetPreviousPosition(-1), nullptr); }, "index out of bounds"},
        {[&] { line->SetPosition(static_cast<const LineMeshPosition*>(nullptr), Vector3::one); },
         "SetPosition() index was out of range"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.call();
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.message});
    }
    // Nothing was changed or requested.
    EXPECT_TRUE(line->refreshRequestsIDs().empty());
    EXPECT_EQ(line->count(), 2);
    EXPECT_EQ(line->positions[1].materialIDs, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(line->positions[0].smoothGroup, (std::vector<int>{1, 1, 0, 0}));
    // The regeneration asked for with a bad index is still requested.
    {
        LogCapture log;
        line->SetSmoothConnection(9, {}, true);
    }
    EXPECT_TRUE(line->regenerateAllVertices());
}

TEST(LineMeshRendererTest, TheMeshColliderGetsTheRealFaces) {
    for (bool use : {true, false}) {
        SCOPED_TRACE(use ? "collider fed" : "collider left alone");
        Runtime rt;
        LineMeshRenderer* line = MakeLine({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
        auto* collider = line->gameObject()->AddComponent<MeshCollider>();
        line->useMeshCollider = use;
        line->Refresh();
        if (!use) {
            EXPECT_TRUE(collider->triangles().empty());
            continue;
        }
        // 2 segments x 4 quads x 2 triangles, and 2 triangles per cap.
        EXPECT_EQ(collider->triangles().size(), (16u + 4u) * 3u);
        EXPECT_EQ(collider->vertices().size(), line->verticesMain().size());
        // An edit reaches it in the same frame; blanked triangles stay out.
        line->RemoveAt(2);
        rt.Step(1.0 / 60);
        EXPECT_EQ(collider->triangles().size(), (8u + 4u) * 3u);
    }
}

TEST(LineMeshRendererTest, LoadsItsOwnMeshIntoTheFilter) {
    Runtime rt;
    // Nothing to load into: the data is built, no mesh is made.
    LineMeshRenderer* bare = MakeLine({{0, 0, 0}, {0, 0, 1}});
    bare->Refresh();
    EXPECT_FALSE(bare->verticesMain().empty());
    EXPECT_EQ(bare->mesh, nullptr);

    // An authored mesh is replaced by a copy at creation, so the asset never changes.
    auto authored = Mesh::Create("Authored");
    GameObject* go;
    LineMeshRenderer* line;
    {
        ConstructionScope scope;
        go = GameObject::Create("Rail");
        go->AddComponent<MeshFilter>();
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials(
            {Material::Create("Lit"), Material::Create("Lit"), Material::Create("Lit")});
        line = go->AddComponent<LineMeshRenderer>();
        line->mesh = authored;
        scope.SetRoot(go);
    }
    ASSERT_NE(line->mesh, nullptr);
    EXPECT_NE(line->mesh, authored);
    for (Vector3 p : std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}) {
        LineMeshPosition point;
        point.position = p;
        line->positions.push_back(point);
    }
    line->smoothGroup = {0, 0, 0, 0};
    line->materialIDs = {0, 0, 0, 0};
    line->Refresh();
    EXPECT_EQ(authored->vertexCount(), 0);

    Mesh* mesh = go->GetComponent<MeshFilter>()->mesh();
    ASSERT_EQ(mesh, line->mesh.get());
    EXPECT_EQ(mesh->vertices().size(), line->verticesMain().size());
    EXPECT_EQ(mesh->uv().size(), line->UVsMain().size());
    EXPECT_EQ(mesh->subMeshCount(), 3);  // one per material
    EXPECT_EQ(mesh->GetTriangles(0), line->subTrianglesMain()[0].triangles);
    // Hard edges: the first quad (the x = -0.5 side) faces outward, the start cap backward.
    ExpectVec(mesh->normals()[8], Vector3::left, "side normal");
    ExpectVec(mesh->normals()[0], Vector3::back, "start cap normal");
    ExpectVec(mesh->bounds().size(), Vector3(1, 1, 2), "bounds");

    // Clearing destroys the mesh and loads an empty one.
    std::shared_ptr<Mesh> before = line->mesh;
    line->ClearLine();
    EXPECT_FALSE(before->alive());
    ASSERT_NE(line->mesh, nullptr);
    EXPECT_TRUE(line->mesh->alive());
    EXPECT_EQ(line->mesh->vertexCount(), 8);
    std::shared_ptr<Mesh> last = line->mesh;
    DestroyImmediate(go);
    EXPECT_FALSE(last->alive());
}

// Edits load only what they wrote; whatever the edit, the mesh must hold what loading the
// line's lists whole would give it: the same vertices, coordinates, triangles and normals.
TEST(LineMeshRendererTest, AnEditedLinesMeshHoldsWhatAWholeLoadWould) {
    Runtime rt;
    GameObject* go = GameObject::Create("Spiral");
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshCollider>();
    LineMeshRenderer* line = go->AddComponent<LineMeshRenderer>();
    line->breakAll = false;  // shared vertices between points: normals depend on both sides
    line->smoothGroup = {1, 1, 1, 1};
    line->materialIDs = {0, 0, 1, 1};
    for (int i = 0; i < 6; ++i) {
        line->Add();
        line->SetPosition(i, Vector3(0.2f * i, 0.1f * i * i, static_cast<float>(i)));
    }
    rt.Step(1.0 / 60);
    Mesh* mesh = go->GetComponent<MeshFilter>()->mesh();
    ASSERT_NE(mesh, nullptr);

    struct Edit {
        const char* name;
        bool topology;
        std::function<void()> apply;
    } const edits[] = {
        {"end point moved", false, [&] { line->SetPosition(5, Vector3(1, 3, 5.5f)); }},
        {"middle point moved", false, [&] { line->SetPosition(2, Vector3(-1, 0, 2)); }},
        {"scaled", false, [&] { line->SetScale(3, Vector2(2, 0.5f)); }},
        {"grown by a point", true,
         [&] {
             line->Add();
             line->SetPosition(6, Vector3(1.5f, 4, 6.5f));
         }},
        {"point removed", true, [&] { line->RemoveAt(3); }},
        {"materials changed", true,
         [&] {
             line->SetMaterialIDs(1, {1, 1, 0, 0});
         }},
        {"first point removed", true, [&] { line->RemoveAt(0); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        const uint64_t indexVersion = mesh->indexVersion();
        const std::vector<int> colliderTriangles = go->GetComponent<MeshCollider>()->triangles();
        e.apply();
        rt.Step(1.0 / 60);
        ASSERT_EQ(go->GetComponent<MeshFilter>()->mesh(), mesh) << "the same mesh, edited in place";
        // No topology change: no triangle copied, checked or re-sent.
        EXPECT_EQ(mesh->indexVersion() != indexVersion, e.topology);
        ASSERT_EQ(mesh->vertices(), line->verticesMain());
        EXPECT_EQ(mesh->uv(), line->UVsMain());
        ASSERT_EQ(mesh->subMeshCount(), static_cast<int>(line->subTrianglesMain().size()));
        for (int k = 0; k < mesh->subMeshCount(); ++k)
            EXPECT_EQ(mesh->GetTriangles(k), line->subTrianglesMain()[static_cast<size_t>(k)].triangles);
        auto whole = mesh->Clone();
        whole->RecalculateNormals();
        ASSERT_EQ(mesh->normals().size(), whole->normals().size());
        for (size_t i = 0; i < whole->normals().size(); ++i)
            ExpectVec(mesh->normals()[i], whole->normals()[i], "normal " + std::to_string(i));
        Bounds box = mesh->bounds();
        box.Expand(1e-5f);  // centre and extents round the corners by an ulp
        for (const Vector3& v : line->verticesMain())
            EXPECT_TRUE(box.Contains(v));
        // The collider follows the vertices; its triangles are rebuilt only with the topology.
        EXPECT_EQ(go->GetComponent<MeshCollider>()->vertices(), line->verticesMain());
        if (!e.topology) {
            EXPECT_EQ(go->GetComponent<MeshCollider>()->triangles(), colliderTriangles);
        }
    }
}

namespace {
// Moves the line's last point in its own LateUpdate, which runs before the line's rebuild.
class LateEditor : public ComponentT<LateEditor> {
public:
    LineMeshRenderer* line = nullptr;
    void LateUpdate() override { line->SetPosition(1, Vector3(0, 0, 3)); }
};
}  // namespace

TEST(LineMeshRendererTest, RebuildsAfterEveryOtherLateUpdateOfTheFrame) {
    Runtime rt;
    LineMeshRenderer* line = GrowLine(rt, {{0, 0, 0}, {0, 0, 1}});
    // Created after the line, so creation order alone would run it after the line's rebuild.
    GameObject* go = GameObject::Create("Editor");
    go->AddComponent<LateEditor>()->line = line;
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    EXPECT_TRUE(line->refreshRequestsIDs().empty());
    EXPECT_FLOAT_EQ(line->lenght(), 3.0f);
}
