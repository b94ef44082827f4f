#pragma once
// Small scenes for the carving tests: a trunk on its own rail object, laid out as the trunk
// template lays it out (tube renderer with bark, wood and cut-face materials, trigger collider,
// Trunk, RidableLine carrying it), with the game's spiral holder and spiral templates, on a
// runtime whose frames are one physics step long.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/carving/CarvingStats.h"
#include "game/carving/Spiral.h"
#include "game/carving/SpiralsHolder.h"
#include "game/carving/Trunk.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/lines/RidableLine.h"
#include "game/lines/ShapeGenerator.h"
#include "knife/KnifeScene.h"

namespace carvingtest {
using namespace game;
using knifetest::ExpectVec;

// The three trunk materials, shared by every trunk of a test so identical trunks link.
struct TrunkMaterials {
    std::shared_ptr<Material> bark = Material::Create("Lit", "bark");
    std::shared_ptr<Material> wood = Material::Create("Lit", "wood");
    std::shared_ptr<Material> cut = Material::Create("Lit", "cut");
};

struct TrunkLayout {
    float diameter = 1.0f;
    std::vector<float> rings{0.0f, 10.0f};  // distances of the authored rings along z
    Vector3 position = Vector3::zero;
    Quaternion rotation = Quaternion::identity;
    int points = 12;  // round cross-section
    std::vector<SpiralIndexRange> ranges{{3, 8}};
    float resolution = 0.1f;
};

// A round trunk of S = diameter along +z from `position`, built and through its first frame.
inline Trunk* MakeTrunk(const TrunkMaterials& m, const TrunkLayout& layout = {},
                        const std::string& name = "Trunk") {
    ConstructionScope scope;
    GameObject* go = GameObject::Create(name);
    scope.SetRoot(go);
    go->transform()->SetPositionAndRotation(layout.position, layout.rotation);
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>()->SetSharedMaterials({m.bark, m.wood, m.cut});
    go->AddComponent<MeshCollider>()->SetIsTrigger(true);
    auto* line = go->AddComponent<LineMeshRenderer>();
    line->shape = ShapeGenerator::GetCircle(0.5f, layout.points);
    line->scale = layout.diameter;
    line->breakAll = false;
    line->smoothGroup.assign(layout.points, 1);
    line->materialIDs.assign(layout.points, 0);
    line->UVsOptions.assign(3, UVsOption());
    line->startExtremityID = line->endExtremityID = 2;
    for (float z : layout.rings) {
        LineMeshPosition ring;
        ring.position = Vector3(0, 0, z);
        line->positions.push_back(ring);
    }
    auto* trunk = go->AddComponent<Trunk>();
    trunk->lineMeshRenderer = line;
    trunk->spiralHolderRef = Assets::Load<Template>("carving/tpl_spiral_holder");
    trunk->spiralsIndexs = layout.ranges;
    trunk->resolution = layout.resolution;
    trunk->SideMaterialId = 1;
    trunk->SpiralsMaterialsIds.assign(layout.points, 1);
    trunk->TrunkMaterialsIds.assign(layout.points, 1);
    auto* rail = go->AddComponent<RidableLine>();
    rail->line = line;
    rail->trunk = trunk;
    return trunk;
}

// Scales (diameters) of the rings, in order.
inline std::vector<float> RingScales(const Trunk& trunk) {
    std::vector<float> out;
    for (const LineMeshPosition& p : trunk.lineMeshRenderer->positions)
        out.push_back(p.scale.x);
    return out;
}

inline std::vector<float> RingDistances(const Trunk& trunk) {
    std::vector<float> out;
    for (const LineMeshPosition& p : trunk.lineMeshRenderer->positions)
        out.push_back(p.position.z);
    return out;
}

inline void ExpectFloats(const std::vector<float>& got, const std::vector<float>& expected,
                         const std::string& what, float tolerance = 1e-4f) {
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(got[k], expected[k], tolerance) << what << " [" << k << "]";
}

struct CarvingSceneTest : knifetest::KnifeSceneTest {
    TrunkMaterials materials;
    void SetUp() override {
        KnifeSceneTest::SetUp();
        RemoteConfigLoader::ResetRecords();
        CarvingStats::Reset();
    }
    void TearDown() override { RemoteConfigLoader::ResetRecords(); }
    Trunk* Make(const TrunkLayout& layout = {}, const std::string& name = "Trunk") {
        Trunk* trunk = MakeTrunk(materials, layout, name);
        Frames(1);  // first frame: ring frames frozen, the tube built
        return trunk;
    }
    // Digs at (x, r), then lets the renderer rebuild, as the rail does once per frame.
    bool DigFrame(Trunk* trunk, float x, float r) {
        const bool carved = trunk->Dig(Vector2(x, r));
        Frames(1);
        return carved;
    }
};

}  // namespace carvingtest
