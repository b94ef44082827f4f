/*
 * Builds a small show scene in code: global sky, fog and ambient settings first, then a camera and
 * a light, then the objects. Lit makes a material and Place turns a mesh, a list of materials and
 * a pose into a GameObject, so one mesh or material can serve many objects. After the build, Orbit
 * moves the blade on each update, while the particle system and the trail run on their own
 * settings. Log, blade and chips are placed by matching numbers, so moving one means moving the
 * others.
 */
#include "app/DemoScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/UiDemoPanel.h"

using namespace engine;

namespace demo {

namespace {

// Circles the log like the ring of the knife, drifting forward and back.
class Orbit : public ComponentT<Orbit> {
public:
    Vector3 centre;
    float radius = 1.0f;
    float turnsPerSecond = 0.5f;
    // Largest distance from the centre along z: with the demo's centre at 3.2 the blade swings
    // between 1.7 and 4.7.
    float drift = 1.5f;
    // The position comes from the total time, not from the last position, so uneven frames add no
    // error to the path.
    void Update() override {
        const float t = Time::time();
        // At 0.5 turns per second one circle takes two seconds; t = 1 gives an angle of PI, the
        // opposite side.
        const float a = t * turnsPerSecond * 2.0f * Mathf::PI;
        transform()->SetPosition(
            centre + Vector3(std::cos(a) * radius, std::sin(a) * radius, std::sin(t * 0.7f) * drift));
        // The spin adds up frame by frame, so it is scaled by the frame time: 12 degrees a frame
        // at 60 frames a second.
        transform()->Rotate({0, 0, 720.0f * Time::deltaTime()});
    }
};

// Makes a new material on each call; objects that should share one must share the returned
// pointer. Without `tex` the main texture is left as Create set it.
std::shared_ptr<Material> Lit(Color c, std::shared_ptr<Texture> tex = nullptr, Vector2 tiling = {1, 1}) {
    auto m = Material::Create("Lit");
    m->SetColor(c);
    if (tex) m->SetMainTexture(std::move(tex));
    m->SetMainTextureScale(tiling);
    return m;
}

// `materials` go by sub-mesh, so a capped cylinder gets two and an uncapped one gets one. The
// returned object lets the caller add further components, as the blade does.
GameObject* Place(const char* name, std::shared_ptr<Mesh> mesh,
                  std::vector<std::shared_ptr<Material>> materials, Vector3 position, Vector3 euler = {},
                  Vector3 scale = Vector3::one) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
    return go;
}

}  // namespace

void BuildDemoScene(bool scriptedTap) {
    // Sky horizon and fog use the same colour, so distant objects fade into the sky without a
    // visible edge.
    const Color horizon(0.98f, 0.8f, 0.66f, 1);
    auto sky = Material::Create("Sky", "Day Sky");
    sky->SetColor("_TopColor", Color(0.33f, 0.62f, 0.95f, 1));
    sky->SetColor("_HorizonColor", horizon);
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Exponential);
    RenderSettings::SetFogDensity(0.022f);
    RenderSettings::SetFogColor(horizon);
    RenderSettings::SetAmbientLight(Color(0.45f, 0.45f, 0.55f, 1));

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0.4f, 3.0f, -5.5f});
    camera->transform()->LookAt(Vector3(0, 1.0f, 5.0f));
    auto* cam = camera->AddComponent<Camera>();
    cam->fieldOfView = 62;
    cam->farClipPlane = 300;
    cam->clearFlags = CameraClearFlags::Skybox;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({48, -35, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.95f, 0.86f, 1);
    light->intensity = 0.85f;

    // Two rails running off into the fog, on wooden sleepers.
    auto metal = ProceduralTextures::Metal();
    auto rail = Primitives::Cylinder(0.09f, 120.0f, 20, false);
    for (float x : {-0.85f, 0.85f})
        Place("Rail", rail, {Lit(Color(0.86f, 0.9f, 1.0f, 1), metal, {4, 60})}, {x, 0.2f, 56});
    auto sleeperWood = Lit(Color(0.72f, 0.5f, 0.34f, 1), ProceduralTextures::Wood());
    auto sleeper = Primitives::Cube(1.0f);
    // Sleepers run from z = -3 to -3 + 69 * 1.7 = 114.3. At 2.5 wide they reach 1.25 to either
    // side, past the rails at 0.85.
    for (int i = 0; i < 70; ++i)
        Place("Sleeper", sleeper, {sleeperWood}, {0, 0.02f, -3.0f + i * 1.7f}, {}, {2.5f, 0.14f, 0.45f});

    // The log: bark-coloured grain on the side, growth rings on the caps (its second sub-mesh).
    ProceduralTextures::WoodSettings grain;
    // The same settings feed the side grain and the rings on the caps, so the two agree.
    grain.rings = 9;
    auto log = Primitives::Cylinder(0.62f, 5.0f, 40, true);
    Place("Log", log,
          {Lit(Color(1.0f, 0.93f, 0.85f, 1), ProceduralTextures::Wood(grain), {2, 1}),
           Lit(Color::white, ProceduralTextures::WoodRings(grain))},
          {0, 0.95f, 4.5f});

    // Far-off tubes and pillars that the fog swallows with distance.
    const Color tubeColors[] = {Color(1.0f, 0.42f, 0.35f, 1), Color(0.35f, 0.78f, 0.62f, 1),
                                Color(0.98f, 0.78f, 0.3f, 1), Color(0.48f, 0.55f, 0.98f, 1)};
    auto tube = Primitives::Cylinder(0.35f, 14.0f, 28, true);
    for (int i = 0; i < 8; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float z = 10.0f + i * 9.0f;
        auto m = Lit(tubeColors[i % 4]);
        // For i = 5, side is 1, x = 4 + 2 = 6, y = -1.5 + 0.9 = -0.6 and z = 55. The remainders by
        // 3 and 4 repeat together only after 12 steps, so no two of the 8 tubes share both
        // distance and height.
        Place("Tube", tube, {m, m}, {side * (4.0f + (i % 3)), -1.5f + (i % 4) * 0.9f, z},
              {-10.0f * side, 35.0f * side, 0});
    }
    auto ball = Primitives::Sphere(1.0f, 32, 20);
    for (int i = 0; i < 6; ++i)
        Place("Pillar", ball, {Lit(tubeColors[(i + 1) % 4])},
              {(i % 2 == 0 ? -1.0f : 1.0f) * 2.6f, -2.2f, 14.0f + i * 14.0f}, {}, {1.4f, 1.4f, 1.4f});

    // Chips flying off the front of the log, again and again.
    GameObject* chipsObject = GameObject::Create("Wood Chips");
    chipsObject->transform()->SetPosition({0, 1.6f, 2.1f});
    chipsObject->transform()->SetEulerAngles({-70, 0, 0});
    auto* chips = chipsObject->AddComponent<ParticleSystem>();
    chips->main.duration = 1.2f;
    chips->main.startLifetime = MinMaxCurve(0.9f, 1.6f);
    chips->main.startSpeed = MinMaxCurve(2.0f, 4.5f);
    chips->main.startSize = MinMaxCurve(0.06f, 0.15f);
    chips->main.startRotation = MinMaxCurve(0.0f, 360.0f);
    chips->main.startColor = MinMaxGradient(Color(0.95f, 0.62f, 0.3f, 1), Color(0.62f, 0.36f, 0.16f, 1));
    chips->main.gravityModifier = 0.9f;
    chips->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // Adds 20 * 1.2 = 24 chips over each 1.2-second cycle, on top of the burst.
    chips->emission.rateOverTime = 20.0f;
    chips->emission.bursts = {{0.0f, 25.0f, 1, 0.01f, 1.0f}};
    chips->shape.shapeType = ParticleSystemShapeType::Cone;
    chips->shape.angle = 35;
    chips->shape.radius = 0.3f;
    chips->rotationOverLifetime.enabled = true;
    chips->rotationOverLifetime.angularVelocity = MinMaxCurve(-360.0f, 360.0f);
    chips->colorOverLifetime.enabled = true;
    Gradient fade;
    // Colour stays white, so only alpha changes: full until 0.7 of the life, then down to 0. A
    // chip living one second starts to fade at 0.7 seconds.
    fade.SetKeys({{Color::white, 0}, {Color::white, 1}}, {{1, 0}, {1, 0.7f}, {0, 1}});
    chips->colorOverLifetime.color = fade;
    // Plain white texture: chips are small spinning flakes, not soft puffs.
    auto chipMaterial = Material::Create("Particles/Alpha", "Chips");
    chipMaterial->SetMainTexture(Texture2D::white());
    chips->SetSharedMaterial(chipMaterial);

    // A spinning blade circling the log, with a trail.
    GameObject* blade =
        Place("Blade", Primitives::Cube(0.3f), {Lit(Color(0.9f, 0.92f, 1.0f, 1), metal)}, {0, 0.95f, 3.0f});
    auto* orbit = blade->AddComponent<Orbit>();
    orbit->centre = {0, 0.95f, 3.2f};
    // Wider than the log's radius of 0.62 and centred at the same height, 0.95, so the blade
    // circles outside the wood.
    orbit->radius = 1.05f;
    auto* trail = blade->AddComponent<TrailRenderer>();
    // At 0.5 turns per second, 0.45 seconds of trail cover about 81 degrees of the circle.
    trail->time = 0.45f;
    trail->startWidth = 0.22f;
    trail->endWidth = 0.0f;
    trail->minVertexDistance = 0.05f;
    Gradient glow;
    glow.SetKeys({{Color(0.55f, 0.95f, 1.0f, 1), 0}, {Color(0.3f, 0.45f, 1.0f, 1), 1}}, {{0.95f, 0}, {0, 1}});
    trail->colorGradient = glow;

    // The interface over it all; a scripted tap half a second in shows the button reacting.
    UiDemoPanel ui = UiDemoPanel::Build(0.35f, 0.25f);
    if (scriptedTap) {
        auto tap = std::make_shared<ScriptedInput>();
        // Frame 30 is half a second at 60 frames a second, half-way through the default 60-frame
        // screenshot. The panel must be built by now, since it supplies the button's position.
        tap->TapAtFrame(30, ui.ButtonCentre());
        Input::UseScript(tap);
    }
}

}  // namespace demo
