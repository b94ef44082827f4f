// Small scenes rendered offscreen with the GL backend, checked pixel by pixel: clearing, light,
// fog, sub-mesh materials, blending, texture tiling, render textures, the sky and the 2D batch.
#include <cmath>

#include "GlScene.h"
#include "engine/core/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// The channels are the clear colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153. A
// corner is checked as well as the centre because the clear has to fill the whole target.
TEST_F(GlScene, ClearsToTheCameraColour) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0.2f, 0.4f, 0.6f, 1));
    Render();
    ExpectColor(Pixel(0, 0), 51, 102, 153, 1, "corner");
    ExpectColor(Pixel(kWidth / 2, kHeight / 2), 51, 102, 153, 1, "centre");
}

TEST_F(GlScene, LitCubeIsBrighterOnTheLitSide) {
    // From this position the +x, -z and top faces are in view at once, so one render serves the
    // three checks.
    Camera* cam = MakeCamera({2, 1.5f, -4}, {0, 0, 0}, Color::black);
    MakeMeshObject(Primitives::Cube(), {Flat(Color::white, "Lit")}, Vector3::zero);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetForward({-1, 0, 0});  // light travels toward -x: the +x face is lit
    auto* light = sun->AddComponent<Light>();
    light->color = Color::white;
    light->intensity = 0.6f;
    RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f, 1));
    Render();
    // albedo x (ambient + light x max(n . l, 0))
    ExpectColor(PixelAt(cam, {0.5f, 0, 0}), 204, 204, 204, 3, "lit face (+x)");
    // The light runs along x, at right angles to this normal and to the top face's, so n . l is 0
    // and only ambient is left: 0.2 x 255 = 51. The +x face gets 0.2 + 0.6 = 0.8, which is 204.
    ExpectColor(PixelAt(cam, {0, 0, -0.5f}), 51, 51, 51, 3, "unlit face (-z)");
    ExpectColor(PixelAt(cam, {0, 0.5f, 0}), 51, 51, 51, 3, "top face, grazing light");
}

TEST_F(GlScene, FogFadesWithDistance) {
    struct Case {
        FogMode mode;
        float density, start, end;
        const char* name;
    } const cases[] = {
        {FogMode::Exponential, 0.05f, 0, 0, "exponential"},
        {FogMode::ExponentialSquared, 0.03f, 0, 0, "exponential squared"},
        {FogMode::Linear, 0, 0, 50, "linear"},
    };
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1}, Color::black);
    // The centres lie in different directions from the camera, at x/z of -0.3 and +0.3, so the
    // near quad does not cover the far one.
    const Vector3 nearCentre(-1.5f, 0, 5), farCentre(12, 0, 40);
    MakeMeshObject(Primitives::Quad(1, 1), {Flat(Color::white)}, nearCentre);
    MakeMeshObject(Primitives::Quad(8, 8), {Flat(Color::white)}, farCentre);
    RenderSettings::SetFog(true);
    // White quads fading to black fog leave 255 times the kept fraction in each channel, so the
    // expected value needs no second colour term.
    RenderSettings::SetFogColor(Color::black);
    for (const Case& c : cases) {
        RenderSettings::SetFogMode(c.mode);
        RenderSettings::SetFogDensity(c.density);
        RenderSettings::SetFogStartDistance(c.start);
        RenderSettings::SetFogEndDistance(c.end);
        Render();
        // Fraction of the surface colour that survives the fog at distance d, worked out on the
        // CPU as the reference for the rendered pixel.
        auto keep = [&](float d) {
            switch (c.mode) {
                case FogMode::Exponential:
                    return std::exp(-c.density * d);
                case FogMode::ExponentialSquared:
                    return std::exp(-(c.density * d) * (c.density * d));
                case FogMode::Linear:
                    return (c.end - d) / (c.end - c.start);
            }
            // The three modes in the table return inside the switch; this gives the lambda a value
            // on the remaining path.
            return 1.0f;
        };
        const int nearValue = static_cast<int>(std::lround(255 * keep(nearCentre.magnitude())));
        // Distance is measured from the eye, not as depth along the view axis. The far centre is
        // 41.76 away at depth 40, so linear fog keeps (50 - 41.76) / 50, giving 42, while depth
        // would give 51 and miss the tolerance of 4.
        const int farValue = static_cast<int>(std::lround(255 * keep(farCentre.magnitude())));
        ExpectColor(PixelAt(cam, nearCentre), nearValue, nearValue, nearValue, 4,
                    std::string(c.name) + ", near");
        ExpectColor(PixelAt(cam, farCentre), farValue, farValue, farValue, 4, std::string(c.name) + ", far");
    }
}

TEST_F(GlScene, EachSubMeshDrawsWithItsOwnMaterial) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black);
    auto mesh = Mesh::Create("three quads");
    // Left, right and top quads facing the camera, one per sub-mesh.
    mesh->SetVertices({{-2, -1, 0},
                       {-2, 0, 0},
                       {-1, 0, 0},
                       {-1, -1, 0},
                       {1, -1, 0},
                       {1, 0, 0},
                       {2, 0, 0},
                       {2, -1, 0},
                       {-0.5f, 1, 0},
                       {-0.5f, 2, 0},
                       {0.5f, 2, 0},
                       {0.5f, 1, 0}});
    mesh->SetSubMeshCount(3);
    for (int s = 0; s < 3; ++s) {
        const int b = 4 * s;
        // Sub-mesh s owns four consecutive vertices from b = 4s, split along the b to b + 2
        // diagonal; s = 1 gives 4, 5, 6 and 4, 6, 7. Indices count from the start of the shared
        // vertex array, not from the sub-mesh.
        mesh->SetTriangles({b, b + 1, b + 2, b, b + 2, b + 3}, s);
    }
    // Two materials for three sub-meshes: the third one is not drawn.
    MakeMeshObject(mesh, {Flat(Color::red), Flat(Color::green)}, Vector3::zero);
    Render();
    ExpectColor(PixelAt(cam, {-1.5f, -0.5f, 0}), 255, 0, 0, 1, "sub-mesh 0");
    ExpectColor(PixelAt(cam, {1.5f, -0.5f, 0}), 0, 255, 0, 1, "sub-mesh 1");
    ExpectColor(PixelAt(cam, {0, 1.5f, 0}), 0, 0, 0, 1, "sub-mesh without a material");
}

TEST_F(GlScene, TransparentQuadBlendsOverWhatIsBehind) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black);
    // Created first, drawn after the opaque ones anyway.
    MakeMeshObject(Primitives::Quad(4, 4), {Flat(Color(1, 0, 0, 0.5f), "Unlit/Transparent")}, {0, 0, 0});
    // Lies behind the transparent quad and reaches past its edges, so it shows both through it and
    // around it.
    MakeMeshObject(Primitives::Quad(20, 20), {Flat(Color::blue)}, {0, 0, 5});
    // Stands nearer the camera than the transparent quad and overlaps its right part, which makes
    // draw order and depth testing disagree there.
    MakeMeshObject(Primitives::Quad(2, 2), {Flat(Color::green)}, {1.5f, 0, -1});
    Render();
    // Half of red 255 plus half of blue 255 gives 128 in each. The blue has to be in the target
    // before the red quad is blended.
    ExpectColor(PixelAt(cam, {-1, 0, 0}), 128, 0, 128, 2, "half red over blue");
    // The red quad is also on this line of sight, at x = 1.875 on its own plane. It is drawn
    // later, so the depth test has to reject it; blending it in would give 128, 128, 0.
    ExpectColor(PixelAt(cam, {1.5f, 0, -1}), 0, 255, 0, 1, "opaque quad in front of the transparent one");
    // Seen from the camera this point crosses the plane z = 0 at y = 2.25, just above the red
    // quad's edge at 2.
    ExpectColor(PixelAt(cam, {0, 4.5f, 5}), 0, 0, 255, 1, "background");
}

TEST_F(GlScene, MainTextureTilingAndOffset) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black);
    auto tex = Texture2D::Create(2, 1, TextureFormat::RGBA32, false);
    tex->SetPixel(0, 0, Color::red);
    tex->SetPixel(1, 0, Color::green);
    // Point filtering keeps a hard edge between the two texels at u = 0.5, so a sample is plain
    // red or plain green.
    tex->SetFilterMode(FilterMode::Point);
    tex->Apply();
    auto mat = Flat(Color::white);
    mat->SetMainTexture(tex);
    MakeMeshObject(Primitives::Quad(4, 4), {mat}, Vector3::zero);
    struct Case {
        Vector2 scale, offset;
        bool redAt[3];  // at u = 1/8, 3/8, 5/8
    } const cases[] = {
        {{1, 1}, {0, 0}, {true, true, false}},
        {{1, 1}, {0.5f, 0}, {false, false, true}},
        {{2, 1}, {0, 0}, {true, false, true}},
    };
    for (const Case& c : cases) {
        // The sampled coordinate is u x scale + offset, wrapped into 0 to 1, and red fills the
        // half below 0.5. With offset 0.5, u = 5/8 becomes 1.125, wraps to 0.125 and is red; with
        // scale 2 it becomes 1.25, wraps to 0.25 and is red again.
        mat->SetMainTextureScale(c.scale);
        mat->SetMainTextureOffset(c.offset);
        Render();
        for (int i = 0; i < 3; ++i) {
            const float u = (1 + 2 * i) / 8.0f;
            // The quad spans x from -2 to 2, so u maps to x = -2 + 4u; u = 1/8 lands at -1.5.
            Color32 p = PixelAt(cam, {-2 + 4 * u, 0, 0});
            EXPECT_EQ(p.r > 128, c.redAt[i])
                << "scale " << c.scale.x << " offset " << c.offset.x << " u " << u;
        }
    }
}

// The close-camera setup: a second camera draws one layer into a render texture cleared to
// transparent, and the 2D batch lays it over the main camera's image.
TEST_F(GlScene, SecondCameraInATextureCompositesWithTransparency) {
    const int nearLayer = Layers::NameToLayer("Near");
    Camera* main = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::blue);
    // Without this the main camera would draw the near objects too, and the checks could not tell
    // whether they came through the texture.
    main->cullingMask &= ~(1u << nearLayer);
    // The pose equals the main camera's, so a near object lands on the same pixel in both images
    // and PixelAt(main, ...) can locate it.
    Camera* close = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::clear);
    close->gameObject()->SetTag("Untagged");
    close->depth = 1;
    close->cullingMask = 1u << nearLayer;
    auto rt = RenderTexture::Create(kWidth, kHeight);
    close->SetTargetTexture(rt);
    MakeMeshObject(Primitives::Quad(1, 1), {Flat(Color::red)}, {-1, 0, 0})->SetLayer(nearLayer);
    MakeMeshObject(Primitives::Quad(1, 1), {Flat(Color(1, 1, 1, 0.5f), "Unlit/Transparent")}, {1, 0, 0})
        ->SetLayer(nearLayer);
    DrawList2D overlay;
    // The quad covers the full target with the whole texture, and the texture has the target's
    // size, so the texels line up with the pixels.
    overlay.AddQuad(Rect(0, 0, kWidth, kHeight), Rect(0, 0, 1, 1), Color::white, rt);
    RenderSystem::Get().SubmitOverlay(std::move(overlay));
    Render();
    ExpectColor(PixelAt(main, {-1, 0, 0}), 255, 0, 0, 1, "opaque near object");
    // Half white over blue is 128, 128, 255. The object's alpha must weigh its colour just once
    // over the two passes; weighing it again when the texture is laid down would leave about 64 in
    // red.
    ExpectColor(PixelAt(main, {1, 0, 0}), 128, 128, 255, 2,
                "half-transparent near object over the far image");
    ExpectColor(PixelAt(main, {0, 1.5f, 0}), 0, 0, 255, 1, "nothing near: the far image shows through");
}

TEST_F(GlScene, SkyBlendsBetweenItsLooksAndTakesTheTint) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1}, Color::black);
    cam->clearFlags = CameraClearFlags::Skybox;
    auto sky = Material::Create("Sky", "sky");
    // Top and horizon share one colour within each look, so the vertical gradient drops out and
    // the centre pixel depends only on blend and tint.
    sky->SetColor("_TopColor", Color::red);
    sky->SetColor("_HorizonColor", Color::red);
    sky->SetColor("_TopColor2", Color::blue);
    sky->SetColor("_HorizonColor2", Color::blue);
    RenderSettings::SetSkybox(sky);
    struct Case {
        float blend;
        Color tint;
        int r, g, b;
    } const cases[] = {
        {0, Color::white, 255, 0, 0},
        {1, Color::white, 0, 0, 255},
        {0.5f, Color::white, 128, 0, 128},
        {0, Color(0.5f, 0.5f, 0.5f, 1), 128, 0, 0},
    };
    for (const Case& c : cases) {
        // 0 shows the first pair of colours and 1 the second; 0.5 mixes red and blue into 128, 0,
        // 128.
        sky->SetFloat("_Blend", c.blend);
        // The tint multiplies the blended result: half grey turns red 255 into 128.
        sky->SetColor(c.tint);
        Render();
        ExpectColor(Pixel(kWidth / 2, kHeight / 2), c.r, c.g, c.b, 2, "blend " + std::to_string(c.blend));
    }
}

TEST_F(GlScene, MeshRewrittenEveryFrameReusesItsBuffer) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black);
    auto mesh = Primitives::Quad(1, 1);
    MakeMeshObject(mesh, {Flat(Color::white)}, Vector3::zero);
    uint64_t allocationsAfterSecondFrame = 0;
    for (int frame = 0; frame < 6; ++frame) {
        const float x = -1.5f + 0.5f * frame;
        auto& v = mesh->mutableVertices();
        // Writes straight into the mesh's own array with the vertex count unchanged, which is what
        // allows the GPU buffer to be reused.
        v = {{x - 0.5f, -0.5f, 0}, {x - 0.5f, 0.5f, 0}, {x + 0.5f, 0.5f, 0}, {x + 0.5f, -0.5f, 0}};
        // The write above went through a plain reference, so the mesh has to be told about it; the
        // bounds then need recomputing because the quad has moved.
        mesh->MarkVerticesChanged();
        mesh->RecalculateBounds();
        Render();
        ExpectColor(PixelAt(cam, {x, 0, 0}), 255, 255, 255, 1, "quad where its vertices are now");
        // From the third frame on this is the quad's centre of two frames earlier: at x = -0.5 it
        // is -1.5. Stale vertices would show up white here.
        ExpectColor(PixelAt(cam, {x - 1, 0, 0}), 0, 0, 0, 1, "nothing left where it was");
        // The first two frames may allocate while the buffer settles; the remaining four must add
        // nothing to this count.
        if (frame == 1) allocationsAfterSecondFrame = backend_->bufferAllocations();
    }
    EXPECT_EQ(backend_->bufferAllocations(), allocationsAfterSecondFrame) << "same size, new allocation";

    auto grown = mesh->vertices();
    // Padding from 4 to 64 vertices outgrows the buffer. No triangle is added for the new ones, so
    // only the storage need changes.
    grown.resize(64, Vector3::zero);
    mesh->SetVertices(grown);
    Render();
    EXPECT_GT(backend_->bufferAllocations(), allocationsAfterSecondFrame);
}

// A mesh edited in place (a line being dug) sends only the vertices that changed: two quads side
// by side, the right one lifted out of view, then back.
TEST_F(GlScene, AMeshEditedInPlaceSendsOnlyItsChangedVertices) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black);
    std::vector<Vector3> v{{-1, -0.5f, 0},   {-1, 0.5f, 0},   {0, 0.5f, 0},    {0, -0.5f, 0},
                           {0.2f, -0.5f, 0}, {0.2f, 0.5f, 0}, {1.2f, 0.5f, 0}, {1.2f, -0.5f, 0}};
    std::vector<Vector2> uv(v.size());
    auto mesh = Mesh::Create("dug");
    mesh->MarkDynamic();
    mesh->SetVertices(v);
    mesh->SetUVs(uv);
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    MakeMeshObject(mesh, {Flat(Color::white)}, Vector3::zero);
    Render();
    Render();  // the buffer is dynamic now
    // Baselines are read after the two warm-up frames, so the checks at the end count only what
    // the edits cause.
    const uint64_t partial = backend_->partialUploads(), sent = backend_->partiallyUploadedVertices();
    const uint64_t allocations = backend_->bufferAllocations();
    // Lifting by 10 takes the right quad out of view, and 0 puts it back, so both a disappearance
    // and a return must reach the GPU.
    for (float lift : {10.0f, 0.0f}) {
        for (int i = 4; i < 8; ++i)
            v[static_cast<size_t>(i)].y = (i == 4 || i == 7 ? -0.5f : 0.5f) + lift;
        // The full arrays are passed along with the indices that differ; vertices 4 to 7 are the
        // right quad.
        mesh->UpdateVertices(v, uv, {4, 5, 6, 7});
        mesh->RecalculateNormalsOfChanges();
        Render();
        ExpectColor(PixelAt(cam, {-0.5f, 0, 0}), 255, 255, 255, 1, "the left quad never changes");
        const int shown = lift == 0.0f ? 255 : 0;
        ExpectColor(PixelAt(cam, {0.7f, 0, 0}), shown, shown, shown, 1, "the right quad where it is now");
    }
    EXPECT_EQ(backend_->partialUploads(), partial + 2);
    // Two edits of four vertices each make 8; sending the whole mesh each time would make 16.
    EXPECT_EQ(backend_->partiallyUploadedVertices(), sent + 8) << "four vertices a frame";
    EXPECT_EQ(backend_->bufferAllocations(), allocations);
}

TEST_F(GlScene, OverlayDrawsOverTheCamerasInsideItsClip) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black);
    DrawList2D list;
    const Rect leftHalf(0, 0, kWidth / 2.0f, kHeight);
    // The rectangle covers the full target, so only the clip can keep the right half black.
    list.AddQuad(Rect(0, 0, kWidth, kHeight), Rect(0, 0, 1, 1), Color::white, nullptr, &leftHalf);
    // Added second and without a clip, so it blends over the white on the left and over the
    // camera's black on the right. The strip takes in y = 4 but not kHeight - 8.
    list.AddQuad(Rect(0, 0, kWidth, kHeight / 4.0f), Rect(0, 0, 1, 1), Color(1, 0, 0, 0.5f));
    RenderSystem::Get().SubmitOverlay(std::move(list));
    Render();
    ExpectColor(Pixel(8, kHeight - 8), 255, 255, 255, 1, "inside the clip");
    ExpectColor(Pixel(kWidth - 8, kHeight - 8), 0, 0, 0, 1, "outside the clip");
    ExpectColor(Pixel(kWidth - 8, 4), 128, 0, 0, 2, "half red over black");
    // Red stays 255 while green and blue fall to half; the reverse order would leave plain white.
    ExpectColor(Pixel(8, 4), 255, 128, 128, 2, "half red over white");
    // Nothing is submitted before this render, so the earlier list must not be drawn again.
    Render();
    ExpectColor(Pixel(8, kHeight - 8), 0, 0, 0, 1, "lists last one frame");
}

}  // namespace
}  // namespace engine
