#pragma once
// A CPU-simulated particle system, drawn in one batch (one dynamic mesh; trails in a second
// sub-mesh). Authored through modules, public members the game reads and writes directly:
//
//   main      duration, looping, start delay, start lifetime/speed/size/rotation/colour (values,
//             curves or random ranges: MinMaxCurve / MinMaxGradient), gravity modifier,
//             simulation space (local: particles move with the object; world: left behind),
//             simulation speed, play on awake, max particles
//   emission  rate over time (particles per second), rate over distance (particles per unit the
//             object moves), bursts (time, count, cycles, interval, probability)
//   shape     cone, sphere, hemisphere, circle, box or a mesh's vertices / edges / triangles;
//             radius, radius thickness, angle, arc, and its own position, rotation and scale
//   velocityOverLifetime   x, y, z (units/s) in local or world space, per-axis multipliers
//   colorOverLifetime, sizeOverLifetime, rotationOverLifetime
//   trails    a ribbon behind each particle: lifetime (fraction of the particle's), width over
//             the trail, colour over the trail, minimum vertex distance
//   render    billboard, stretched along the velocity, horizontal or vertical billboard
//
// Timing: the system steps once per frame after every LateUpdate (SimulatedEffect), on scaled
// time times main.simulationSpeed. A play waits main.startDelay seconds, then emits for
// main.duration seconds (again and again when looping). Random picks come from the shared
// engine::Random, one draw per particle property.
//
// Materials: slot 0 draws the particles ("Particles/Alpha" by default), slot 1 the trails.
//
// Play/Stop/Clear/IsAlive act on the child systems too unless withChildren is false; a child
// system is any ParticleSystem on an object below this one.
#include <memory>
#include <vector>
#include "engine/assets/FieldVisitor.h"

#include "engine/math/MinMax.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/SimulatedEffect.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Cone, Sphere, Hemisphere, Circle, Box, Mesh };
enum class ParticleSystemMeshShapeType { Vertex, Edge, Triangle };
enum class ParticleSystemRenderMode { Billboard, Stretch, HorizontalBillboard, VerticalBillboard };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
KNIFE_ENUM_NAMES(ParticleSystemSimulationSpace, Local, World);
KNIFE_ENUM_NAMES(ParticleSystemShapeType, Cone, Sphere, Hemisphere, Circle, Box, Mesh);
KNIFE_ENUM_NAMES(ParticleSystemMeshShapeType, Vertex, Edge, Triangle);
KNIFE_ENUM_NAMES(ParticleSystemRenderMode, Billboard, Stretch, HorizontalBillboard, VerticalBillboard);

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    MinMaxCurve count = 30.0f;
    int cycleCount = 1;  // 0: every repeatInterval for the rest of the cycle
    float repeatInterval = 0.01f;
    float probability = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("count", count);
        v("cycleCount", cycleCount);
        v("repeatInterval", repeatInterval);
        v("probability", probability);
    }
};

// The scalar a curve is scaled by, as the per-axis "multiplier" properties read and write it:
// the constant for a constant, the multiplier for curves, the upper bound for a random range
// (setting it scales both bounds).
float CurveMultiplier(const MinMaxCurve& curve);
void SetCurveMultiplier(MinMaxCurve& curve, float value);
// The largest value the curve can produce (over its keys for curve modes): how long a copy of a
// system may still show particles after its last emission.
float CurveMaximum(const MinMaxCurve& curve);

class ParticleSystem : public ComponentT<ParticleSystem, Renderer>, public SimulatedEffect {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        MinMaxCurve startDelay = 0.0f;
        MinMaxCurve startLifetime = 5.0f;
        MinMaxCurve startSpeed = 5.0f;
        MinMaxCurve startSize = 1.0f;
        MinMaxCurve startRotation = 0.0f;  // degrees, clockwise on screen
        MinMaxGradient startColor = Color::white;
        MinMaxCurve gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;

        template <class V>
        void Fields(V& v) {
            v("duration", duration);
            v("loop", loop);
            v("startDelay", startDelay);
            v("startLifetime", startLifetime);
            v("startSpeed", startSpeed);
            v("startSize", startSize);
            v("startRotation", startRotation);
            v("startColor", startColor);
            v("gravityModifier", gravityModifier);
            v("simulationSpace", simulationSpace);
            v("simulationSpeed", simulationSpeed);
            v("useUnscaledTime", useUnscaledTime);
            v("playOnAwake", playOnAwake);
            v("maxParticles", maxParticles);
        }
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.0f;
        MinMaxCurve rateOverDistance = 0.0f;
        std::vector<ParticleBurst> bursts;
        float rateOverTimeMultiplier() const { return CurveMultiplier(rateOverTime); }
        void SetRateOverTimeMultiplier(float v) { SetCurveMultiplier(rateOverTime, v); }
        float rateOverDistanceMultiplier() const { return CurveMultiplier(rateOverDistance); }
        void SetRateOverDistanceMultiplier(float v) { SetCurveMultiplier(rateOverDistance, v); }

        template <class V>
        void Fields(V& v) {
            v("enabled", enabled);
            v("rateOverTime", rateOverTime);
            v("rateOverDistance", rateOverDistance);
            v("bursts", bursts);
        }
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float radiusThickness = 1.0f;  // 1: the whole volume; 0: the surface only
        float angle = 25.0f;           // cone opening, degrees
        float arc = 360.0f;            // degrees of the circle or cone base used
        Vector3 position;
        Vector3 rotation;  // Euler degrees
        Vector3 scale = Vector3::one;
        float randomDirectionAmount = 0.0f;
        std::shared_ptr<Mesh> mesh;
        ParticleSystemMeshShapeType meshShapeType = ParticleSystemMeshShapeType::Vertex;

        template <class V>
        void Fields(V& v) {
            v("enabled", enabled);
            v("shapeType", shapeType);
            v("radius", radius);
            v("radiusThickness", radiusThickness);
            v("angle", angle);
            v("arc", arc);
            v("position", position);
            v("rotation", rotation);
            v("scale", scale);
            v("randomDirectionAmount", randomDirectionAmount);
            v("mesh", mesh);
            v("meshShapeType", meshShapeType);
        }
    };
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve x, y, z;  // units per second, over the particle's normalized age
        ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
        float xMultiplier() const { return CurveMultiplier(x); }
        float yMultiplier() const { return CurveMultiplier(y); }
        float zMultiplier() const { return CurveMultiplier(z); }
        void SetXMultiplier(float v) { SetCurveMultiplier(x, v); }
        void SetYMultiplier(float v) { SetCurveMultiplier(y, v); }
        void SetZMultiplier(float v) { SetCurveMultiplier(z, v); }

        template <class V>
        void Fields(V& v) {
            v("enabled", enabled);
            v("x", x);
            v("y", y);
            v("z", z);
            v("space", space);
        }
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color;  // times the start colour

        template <class V>
        void Fields(V& v) {
            v("enabled", enabled);
            v("color", color);
        }
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size = 1.0f;  // times the start size

        template <class V>
        void Fields(V& v) {
            v("enabled", enabled);
            v("size", size);
        }
    };
    struct RotationOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve angularVelocity = 45.0f;  // degrees per second

        template <class V>
        void Fields(V& v) {
            v("enabled", enabled);
            v("angularVelocity", angularVelocity);
        }
    };
    struct TrailModule {
        bool enabled = false;
        float ratio = 1.0f;           // share of the particles that get a trail
        MinMaxCurve lifetime = 0.5f;  // fraction of the particle's lifetime a trail point lives
        float minVertexDistance = 0.2f;
        MinMaxCurve widthOverTrail = 1.0f;  // over 0 (the particle) .. 1 (the trail's end)
        MinMaxGradient colorOverTrail = Color::white;
        bool inheritParticleColor = true;
        bool sizeAffectsWidth = true;
        float widthOverTrailMultiplier() const { return CurveMultiplier(widthOverTrail); }
        void SetWidthOverTrailMultiplier(float v) { SetCurveMultiplier(widthOverTrail, v); }

        template <class V>
        void Fields(V& v) {
            v("enabled", enabled);
            v("ratio", ratio);
            v("lifetime", lifetime);
            v("minVertexDistance", minVertexDistance);
            v("widthOverTrail", widthOverTrail);
            v("colorOverTrail", colorOverTrail);
            v("inheritParticleColor", inheritParticleColor);
            v("sizeAffectsWidth", sizeAffectsWidth);
        }
    };
    struct RenderModule {
        ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
        float lengthScale = 2.0f;  // stretched: length = size x lengthScale + speed x velocityScale
        float velocityScale = 0.0f;

        template <class V>
        void Fields(V& v) {
            v("renderMode", renderMode);
            v("lengthScale", lengthScale);
            v("velocityScale", velocityScale);
        }
    };

    template <class V>
    void Fields(V& v) {
        v("main", main);
        v("emission", emission);
        v("shape", shape);
        v("velocityOverLifetime", velocityOverLifetime);
        v("colorOverLifetime", colorOverLifetime);
        v("sizeOverLifetime", sizeOverLifetime);
        v("rotationOverLifetime", rotationOverLifetime);
        v("trails", trails);
        v("render", render);
        v("materials", materials_);
    }

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    TrailModule trails;
    RenderModule render;

    // Starts playing (after the start delay) unless already playing; resumes a paused system.
    void Play(bool withChildren = true);
    // Stops emitting; particles already out live on unless StopEmittingAndClear.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes the simulation (Play resumes it).
    void Pause(bool withChildren = true);
    // Removes every live particle; emission is unaffected.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whatever the state.
    void Emit(int count);
    // Still emitting, or particles still alive (in this system or, withChildren, below it).
    bool IsAlive(bool withChildren = true) const;

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle (0 during the start delay).
    float time() const { return static_cast<float>(time_); }

    // What one particle is, for code that reads or rewrites them.
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 1.0f;
        float rotation = 0.0f;
        float angularVelocity = 0.0f;
        Color startColor = Color::white;
        float random = 0.0f;  // picks inside the "random between" over-lifetime values
        bool trail = false;
        float trailLifetime = 0.0f;
        std::vector<Vector3> trailPoints;  // oldest first, simulation space
        std::vector<float> trailAges;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    std::vector<Particle>& mutableParticles() { return particles_; }

    void Simulate(float deltaTime) override;
    Bounds worldBounds() const override;
    void Collect(const CameraView& view, std::vector<DrawItem>& out) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Family(bool withChildren);
    void PlaySelf();
    void EmitAt(int count, Vector3 fromWorld, Vector3 toWorld);
    void SpawnOne(const Matrix4x4& emitter, float along, Vector3 fromWorld, Vector3 toWorld);
    void ShapePoint(Vector3& position, Vector3& direction) const;
    Vector3 ToWorld(Vector3 p) const;
    Matrix4x4 SimulationToWorld() const;
    void SimulateParticles(float dt);
    void Emission(float dt);

    State state_ = State::Stopped;
    bool emitting_ = false;
    bool controlled_ = false;  // Play/Stop called since the last enable: playOnAwake stands down
    bool starting_ = false;    // played, delay and bursts not yet read from the modules
    double time_ = 0.0;
    double delay_ = 0.0;
    double timeAccumulator_ = 0.0;
    double distanceAccumulator_ = 0.0;
    Vector3 lastEmitterPosition_;
    bool haveLastPosition_ = false;
    std::vector<int> burstCycles_;
    std::vector<double> burstNext_;
    std::vector<Particle> particles_;
    Bounds bounds_;
    std::shared_ptr<Mesh> mesh_;
    DynamicGeometry geometry_;
    std::vector<int> order_;
};

std::shared_ptr<Material> DefaultParticleMaterial();

}  // namespace engine
