// The authored rails: every section's rails load, build their tube at creation with the shape
// asset they name, carry a metal material and feed their trigger collider.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "LineTestSupport.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/lines/RidableLine.h"

using namespace game;
using namespace linetest;

TEST(RailContentTest, EverySectionsRailsAreBuiltTubes) {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(Assets::Root() + "/sections"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Runtime rt;
        LogCapture log;
        auto tpl = Assets::Load<Template>("sections/" + name);
        ASSERT_TRUE(tpl) << (log.Errors().empty() ? "" : log.Errors().front());
        GameObject* section = Instantiate(tpl);
        // Rails are the lines a knife rides (a start section's knife draws its ring as a line too).
        std::vector<LineMeshRenderer*> rails;
        for (RidableLine* ridable : section->GetComponentsInChildren<RidableLine>())
            rails.push_back(ridable->line.get());
        ASSERT_FALSE(rails.empty());
        for (LineMeshRenderer* rail : rails) {
            ASSERT_NE(rail, nullptr);
            SCOPED_TRACE(rail->gameObject()->name());
            EXPECT_GE(rail->count(), 2);
            // The shape asset's points, with one smooth group and material per edge.
            EXPECT_GE(rail->shape.size(), 3u);
            EXPECT_EQ(rail->smoothGroup.size(), rail->shape.size());
            EXPECT_EQ(rail->materialIDs.size(), rail->shape.size());
            Mesh* mesh = rail->GetComponent<MeshFilter>()->mesh();
            ASSERT_NE(mesh, nullptr);
            EXPECT_GT(mesh->vertexCount(), static_cast<int>(2 * rail->shape.size()));
            // The tube spans the rail along the track (rails that bend aside are longer than that).
            const float span = rail->positions.back().position.z - rail->positions.front().position.z;
            EXPECT_NEAR(mesh->bounds().size().z, span, rail->scale + 1e-3f);
            EXPECT_GE(rail->GetComponent<MeshRenderer>()->materialCount(), 1);
            EXPECT_FALSE(rail->GetComponent<MeshCollider>()->triangles().empty());
        }
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
}

TEST(RailContentTest, ShowcaseRailsHaveTheirShapes) {
    Runtime rt;
    GameObject* section = Instantiate(Assets::Load<Template>("sections/sec_b06_shapes"));
    ASSERT_NE(section, nullptr);
    struct Case {
        const char* rail;
        size_t points;
    };
    for (const Case& c :
         std::vector<Case>{{"RailSquare", 4}, {"RailStar", 12}, {"RailTwistedStar", 12}, {"RailRound", 8}}) {
        SCOPED_TRACE(c.rail);
        Transform* t = section->transform()->Find(std::string("Rails/") + c.rail);
        ASSERT_NE(t, nullptr);
        auto* rail = t->GetComponent<LineMeshRenderer>();
        EXPECT_EQ(rail->shape.size(), c.points);
    }
    // The twisted rail turns one full turn along its length: its middle point is rolled half way.
    auto* twisted = section->transform()->Find("Rails/RailTwistedStar")->GetComponent<LineMeshRenderer>();
    const LineMeshPosition& middle = twisted->positions[twisted->count() / 2];
    EXPECT_NEAR(middle.twist, 360.0f * middle.distanceOnLine / twisted->lenght(), 1e-3f);

    // The curved intro rail is defined point by point.
    GameObject* intro = Instantiate(Assets::Load<Template>("sections/sec_b01_rails_intro"));
    auto* curve = intro->transform()->Find("Rails/RailCurve")->GetComponent<LineMeshRenderer>();
    EXPECT_EQ(curve->count(), 41);
    EXPECT_GT(curve->lenght(), 40.0f);
}
