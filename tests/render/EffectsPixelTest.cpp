// Effects rendered offscreen: particles (count and what shows), lines, trails and 3D text quads.
#include "GlScene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// Draws each effect through the GL backend onto a 64 by 64 offscreen screen and compares single
// pixels with the colour expected at a world point. A test first sets up a camera with a black
// background and the effect's component, then calls Render, which steps the runtime by 1/60 s and
// reads the screen into the fixture. PixelAt projects through the same camera and samples that
// stored image, so a change to the scene shows only after another Render.
TEST_F(GlScene, ParticleBurstEmitsItsCountAndDrawsAtTheParticles) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, Color::black);
    auto* ps = GameObject::Create("burst")->AddComponent<ParticleSystem>();
    // With no start speed the particles stay where the test puts them during the second Render.
    ps->main.startSpeed = 0.0f;
    ps->main.startSize = 1.5f;
    ps->main.startColor = Color::green;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 3.0f, 1, 0.01f, 1.0f}};
    ps->shape.enabled = false;
    ps->SetSharedMaterial(Material::Create("Particles/Additive"));
    Render();
    ASSERT_EQ(ps->particleCount(), 3);
    // Spread them out so each shows on its own.
    auto& particles = ps->mutableParticles();
    for (int i = 0; i < 3; ++i)
        particles[static_cast<size_t>(i)].position = Vector3(-3.0f + 3.0f * i, 0, 0);
    Render();
    for (int i = 0; i < 3; ++i)
        // The soft dot, a few pixels wide here, is sampled from a small mip level: nearly full.
        ExpectColor(PixelAt(cam, {-3.0f + 3.0f * i, 0, 0}), 0, 230, 0, 25, "particle " + std::to_string(i));
    // A particle 1.5 wide reaches 0.75 from its centre, so a point 2 units up lies clear of all
    // three.
    ExpectColor(PixelAt(cam, {-1.5f, 2, 0}), 0, 0, 0, 1, "between particles");
    EXPECT_EQ(backend_->stats().drawCalls, 1) << "a system draws in one batch";
}

TEST_F(GlScene, LineAndTrailDrawRibbonsAlongTheirPoints) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, Color::black);
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 2, 0}, {3, 2, 0}});
    line->startWidth = line->endWidth = 0.5f;
    line->SetStartColor(Color::red);
    line->SetEndColor(Color::blue);

    GameObject* mover = GameObject::Create("mover");
    mover->transform()->SetPosition({-3, -2, 0});
    auto* trail = mover->AddComponent<TrailRenderer>();
    // Far longer than the seven frames below (about 0.12 s), so no point expires before the first
    // checks.
    trail->time = 10.0f;
    trail->startWidth = trail->endWidth = 0.5f;
    trail->SetStartColor(Color::white);
    trail->SetEndColor(Color::white);
    for (int i = 0; i <= 6; ++i) {
        mover->transform()->SetPosition({-3.0f + i, -2, 0});
        Render();
    }
    // At x = -2.9 the line is 0.1 / 6 of the way to blue, about 4 of 255, which the tolerance of
    // 12 absorbs.
    ExpectColor(PixelAt(cam, {-2.9f, 2, 0}), 255, 0, 0, 12, "line start colour");
    ExpectColor(PixelAt(cam, {2.9f, 2, 0}), 0, 0, 255, 12, "line end colour");
    ExpectColor(PixelAt(cam, {0, 2.6f, 0}), 0, 0, 0, 1, "beside the line");
    ExpectColor(PixelAt(cam, {-2.5f, -2, 0}), 255, 255, 255, 1, "the trail's old end");
    ExpectColor(PixelAt(cam, {0, -1.4f, 0}), 0, 0, 0, 1, "beside the trail");

    trail->time = 0.05f;  // the points of the first frames are now older than that
    // After this eighth step the points laid at x = -3 and -2 are about 0.117 and 0.1 s old, so
    // the piece across x = -2.5 is gone.
    Render();
    ExpectColor(PixelAt(cam, {-2.5f, -2, 0}), 0, 0, 0, 1, "expired trail points");
}

TEST_F(GlScene, TextQuadsDrawWithTheAtlasCoverage) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black);
    // A 2x1 atlas: a covered texel and an empty one.
    auto atlas = Texture2D::Create(2, 1, TextureFormat::Alpha8, false);
    atlas->SetPixel32(0, 0, Color32(0, 0, 0, 255));
    atlas->SetPixel32(1, 0, Color32(0, 0, 0, 0));
    atlas->SetFilterMode(FilterMode::Point);
    atlas->Apply();
    auto* text = GameObject::Create("label")->AddComponent<TextMeshRenderer>();
    text->SetAtlas(atlas);
    auto quad = [](float x0, float u0, Color32 c) {
        GlyphQuad q;
        q.corners = {Vector3(x0, 0, 0), Vector3(x0, 1, 0), Vector3(x0 + 1, 1, 0), Vector3(x0 + 1, 0, 0)};
        // Half of u is one texel of the two-texel atlas: u0 = 0 shows the covered one, 0.5 the
        // empty one.
        q.uvs = {Vector2(u0, 0), Vector2(u0, 1), Vector2(u0 + 0.5f, 1), Vector2(u0 + 0.5f, 0)};
        q.color = c;
        return q;
    };
    text->SetQuads(
        {quad(-1.5f, 0.0f, Color32(255, 255, 0, 255)), quad(0.5f, 0.5f, Color32(255, 255, 255, 255))});
    Render();
    ExpectColor(PixelAt(cam, {-1, 0.5f, 0}), 255, 255, 0, 1, "covered glyph, tinted by its quad colour");
    ExpectColor(PixelAt(cam, {1, 0.5f, 0}), 0, 0, 0, 1, "uncovered texels stay clear");
}

}  // namespace
}  // namespace engine
