// The renderer's asset kinds through the asset loader: generated and PNG textures, OBJ and
// primitive meshes, materials, and a template whose renderer, camera and particle fields name them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StbImage.h"
#include "engine/render/Texture2D.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Loads real files through the asset loader and checks the objects that come out. SetUp writes a
// small asset tree into a temporary directory and points Assets at it. The files refer to one
// another by path without extension, so loading objects/Log pulls in a mesh and a material, which
// in turn names the wood texture. Tests rely on repeated loads of one path giving the same object.
// TearDown drops that cache, resets the root and deletes the directory.
class RenderAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of one another's files,
        // which TearDown deletes.
        root_ = fs::path(::testing::TempDir()) / ("render_assets_" + std::to_string(::getpid()));
        fs::create_directories(root_);
        Assets::SetRoot(root_.string());
        Write("textures/wood.json",
              R"({"kind": "texture", "generate": "wood", "size": [32, 16], "seed": 3})");
        Write("materials/Bark.json", R"({"kind": "material", "shader": "Lit", "color": [1, 0.5, 0.25],
            "texture": "textures/wood", "tiling": [2, 1], "floats": {"_Glow": 0.5},
            "colors": {"_TopColor": "#FF8000"}})");
        // This material and the next are wrong on purpose; they are only text until a test loads
        // them.
        Write("materials/Broken.json", R"({"kind": "material", "shader": "Glass"})");
        Write("materials/BadColor.json", R"({"kind": "material", "color": "orange"})");
        Write("meshes/tube.json",
              R"({"kind": "mesh", "primitive": "cylinder", "radius": 0.25, "caps": false})");
        const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};  // red, blue (top row first)
        fs::create_directories(root_ / "textures");
        ASSERT_TRUE(WritePngRGBA((root_ / "textures/two.png").string(), pixels, 1, 2));
        Write("objects/Log.json", R"({"kind": "template", "name": "Log", "components": {
            "MeshFilter": {"mesh": "meshes/tube"},
            "MeshRenderer": {"materials": ["materials/Bark", "materials/Bark"]},
            "Camera": {"clearFlags": "SolidColor", "fieldOfView": 40},
            "ParticleSystem": {"main": {"duration": 2, "simulationSpace": "World"},
                               "emission": {"rateOverTime": 30, "bursts": [{"time": 0.5, "count": [2, 4]}]},
                               "shape": {"shapeType": "Sphere", "radius": 3}}}})");
    }
    void TearDown() override {
        // Assets is reached through static calls, so its cache outlasts the fixture; without this
        // the next test could be handed objects of this one.
        Assets::ClearCache();
        Assets::SetRoot("");
        fs::remove_all(root_);
    }
    void Write(const std::string& path, const std::string& text) {
        // An output stream does not create directories, so the parents are made first. The
        // temporary stream closes at the end of its statement, which leaves the file complete
        // before a load.
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    fs::path root_;
};

TEST_F(RenderAssets, MaterialsNameTheirShaderTexturesAndProperties) {
    auto bark = Assets::Load<Material>("materials/Bark");
    ASSERT_NE(bark, nullptr);
    EXPECT_EQ(bark->shader()->name(), "Lit");
    EXPECT_EQ(bark->color(), Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(bark->mainTextureScale(), Vector2(2, 1));
    EXPECT_EQ(bark->GetFloat("_Glow"), 0.5f);
    // Hex 80 is 128, so the green channel is 128 / 255 and not exactly 0.5.
    EXPECT_EQ(bark->GetColor("_TopColor"), Color(1, 128 / 255.0f, 0, 1));
    auto wood = std::dynamic_pointer_cast<Texture2D>(bark->mainTexture());
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->width(), 32);
    EXPECT_EQ(wood->height(), 16);
    EXPECT_EQ(wood, Assets::Load<Texture2D>("textures/wood")) << "a texture loads once";

    auto two = Assets::Load<Texture2D>("textures/two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetPixel32(0, 0), Color32(0, 0, 255, 255)) << "rows are kept bottom first";
    EXPECT_EQ(two->GetPixel32(0, 1), Color32(255, 0, 0, 255));

    auto tube = Assets::Load<Mesh>("meshes/tube");
    ASSERT_NE(tube, nullptr);
    EXPECT_GT(tube->vertexCount(), 0);
}

TEST_F(RenderAssets, BrokenFilesNameTheFileAndTheMember) {
    LogCapture log;
    EXPECT_EQ(Assets::Load<Material>("materials/Broken"), nullptr);
    // The message names the file under assets/, not the temporary root, then the member as a path
    // into the JSON.
    EXPECT_TRUE(log.Contains("assets/materials/Broken.json: /shader: unknown shader \"Glass\""));
    EXPECT_EQ(Assets::Load<Material>("materials/BadColor"), nullptr);
    EXPECT_TRUE(log.Contains("assets/materials/BadColor.json: /color:"));
    EXPECT_EQ(Assets::Load<Mesh>("meshes/none"), nullptr);
    EXPECT_TRUE(log.Contains("assets/meshes/none.json: file not found"));
}

TEST_F(RenderAssets, TemplateFieldsReachTheRendererCameraAndParticles) {
    Runtime rt;
    GameObject* log = Instantiate(Assets::Load<Template>("objects/Log"));
    ASSERT_NE(log, nullptr);
    Mesh* mesh = log->GetComponent<MeshFilter>()->mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->subMeshCount(), 1) << "caps: false";
    auto* renderer = log->GetComponent<MeshRenderer>();
    ASSERT_EQ(renderer->materialCount(), 2);
    EXPECT_EQ(renderer->sharedMaterials()[0], renderer->sharedMaterials()[1])
        << "one shared material, by identity";
    // The renderer holds the cached asset itself, not a copy, so a later load by path returns the
    // same pointer.
    EXPECT_EQ(renderer->sharedMaterials()[0], Assets::Load<Material>("materials/Bark"));
    auto* cam = log->GetComponent<Camera>();
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(cam->fieldOfView, 40.0f);
    auto* ps = log->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->main.duration, 2.0f);
    EXPECT_EQ(ps->main.simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_EQ(ps->shape.shapeType, ParticleSystemShapeType::Sphere);
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    // The two-element count in the file becomes a range, which is why the total below has bounds
    // and not one value.
    EXPECT_EQ(ps->emission.bursts[0].count.mode, MinMaxCurveMode::TwoConstants);
    // One second stays inside the first 2 s cycle, so the burst at 0.5 s fires once.
    rt.Run(60);
    EXPECT_GE(ps->particleCount(), 32);  // 30 per second plus a burst of 2 to 4
    EXPECT_LE(ps->particleCount(), 34);
}

}  // namespace
