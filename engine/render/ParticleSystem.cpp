/*
 * Emits, ages, moves and draws particles on the CPU. Simulate advances live particles first, then
 * lets Emission turn elapsed time, bursts and emitter movement into particle counts, which EmitAt
 * and SpawnOne turn into particles placed by ShapePoint; it ends by refreshing the culling bounds.
 * Collect then rebuilds one mesh from the particle list, with trails in a second sub-mesh.
 * Particle data stays in simulation space, local or world, and is converted to world space for
 * bounds and drawing. Playback state and emission clocks are shared by the control methods and the
 * step, so a new play resets them before Emission reads them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Ribbon.h"
#include "engine/time/Time.h"

namespace engine {

REGISTER_COMPONENT(ParticleSystem);

namespace {

using SimSpace = ParticleSystemSimulationSpace;

// One shared-generator draw only when the value really is random, so switching a value from
// "random between" to a constant does not shift every later draw of the game.
float Pick(const MinMaxCurve& c, float t) {
    const bool random = c.mode == MinMaxCurveMode::TwoConstants || c.mode == MinMaxCurveMode::TwoCurves;
    return c.Evaluate(t, random ? Random::value() : 0.0f);
}

Color Pick(const MinMaxGradient& g, float t) {
    const bool random = g.mode == MinMaxGradientMode::TwoColors ||
                        g.mode == MinMaxGradientMode::TwoGradients ||
                        g.mode == MinMaxGradientMode::RandomColor;
    return g.Evaluate(t, random ? Random::value() : 0.0f);
}

// Vectors too short to divide by reliably give the fallback instead. The fallback is returned as
// it stands, so callers pass one that is already usable as a direction.
Vector3 SafeNormalize(Vector3 v, Vector3 fallback) {
    const float len = v.magnitude();
    return len > 1e-8f ? v / len : fallback;
}

}  // namespace

float CurveMultiplier(const MinMaxCurve& c) {
    switch (c.mode) {
        case MinMaxCurveMode::Constant:
            return c.constant;
        case MinMaxCurveMode::TwoConstants:
            return c.constantMax;
        case MinMaxCurveMode::Curve:
        case MinMaxCurveMode::TwoCurves:
            return c.curveMultiplier;
    }
    return c.constant;
}

void SetCurveMultiplier(MinMaxCurve& c, float value) {
    switch (c.mode) {
        case MinMaxCurveMode::Constant:
            c.constant = value;
            return;
        case MinMaxCurveMode::TwoConstants:
            // Keeps the proportion between the bounds: a range of 2 to 4 set to 8 becomes 4 to 8.
            // With an upper bound of 0 there is no ratio to apply, so the lower bound stays as it
            // was.
            if (c.constantMax != 0.0f) c.constantMin *= value / c.constantMax;
            c.constantMax = value;
            return;
        case MinMaxCurveMode::Curve:
        case MinMaxCurveMode::TwoCurves:
            c.curveMultiplier = value;
            return;
    }
}

float CurveMaximum(const MinMaxCurve& c) {
    auto keysMax = [](const AnimationCurve& curve) {
        // Starting from the first key rather than from zero keeps all-negative curves right: keys
        // of -3 and -1 give -1. A curve without keys gives 0.
        float m = curve.keys.empty() ? 0.0f : curve.keys.front().value;
        for (const Keyframe& k : curve.keys)
            m = std::max(m, k.value);
        return m;
    };
    switch (c.mode) {
        case MinMaxCurveMode::Constant:
            return c.constant;
        case MinMaxCurveMode::TwoConstants:
            return std::max(c.constantMin, c.constantMax);
        case MinMaxCurveMode::Curve:
            return keysMax(c.curve) * c.curveMultiplier;
        case MinMaxCurveMode::TwoCurves:
            return std::max(keysMax(c.curveMin), keysMax(c.curveMax)) * c.curveMultiplier;
    }
    return c.constant;
}

std::shared_ptr<Material> DefaultParticleMaterial() {
    // Created on the first call and then shared by every system that lacks a material, so a change
    // made to it shows in all of them. The static reference also keeps it alive for the raw
    // pointers Collect hands out.
    static std::shared_ptr<Material> m = Material::Create("Particles/Alpha", "Default-Particle");
    return m;
}

// Control ---------------------------------------------------------------------------------------------

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>(true);
}

// Resuming from a pause keeps the clock, the fractions and the remaining delay. A system that has
// finished emitting but still has particles out takes the lower path: its cycle starts over while
// the old particles live on.
void ParticleSystem::PlaySelf() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing && emitting_) return;
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0.0;
    timeAccumulator_ = 0.0;
    distanceAccumulator_ = 0.0;
    // Forgetting the old position makes the first step emit from where the object is now, so a
    // move made between two plays neither spreads particles nor counts as distance.
    haveLastPosition_ = false;
    // The delay and the bursts are read at the first step, so a system built in code can be
    // configured after AddComponent (which plays it on awake) within the same frame.
    starting_ = true;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->controlled_ = true;
        ps->PlaySelf();
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->controlled_ = true;
        // Only the paused state halts Simulate, so particles left by a plain stop keep ageing and
        // moving until they expire. Stopping a paused system therefore sets its particles moving
        // again.
        ps->state_ = State::Stopped;
        ps->emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

// Acts only on systems in the playing state. A stopped system whose last particles are still out
// is left to run them down.
void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->state_ == State::Playing) ps->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        ps->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // Emitting requires the playing state, so a paused system without particles counts as not
    // alive, while one still waiting out its start delay counts as alive.
    auto alive = [](const ParticleSystem* ps) { return ps->isEmitting() || !ps->particles_.empty(); };
    if (!withChildren) return alive(this);
    for (const ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
        if (alive(ps)) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    const Vector3 here = transform()->position();
    // Both ends of the path are the same point, so nothing is spread along the emitter's movement.
    // The maxParticles limit still applies, but emission.enabled is not consulted.
    EmitAt(count, here, here);
}

void ParticleSystem::Awake() {
    // Reserves for 256 particles at most, so a system with a high limit pays for the memory only
    // once it really fills up.
    particles_.reserve(static_cast<size_t>(std::min(main.maxParticles, 256)));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    RenderSystem::Get().Register(static_cast<SimulatedEffect*>(this));
    // Runs at each enable, not just the first. A system disabled while emitting is still marked as
    // playing, so PlaySelf returns early and it carries on from its old clock.
    if (main.playOnAwake && !controlled_) PlaySelf();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    RenderSystem::Get().Unregister(static_cast<SimulatedEffect*>(this));
    // A Play or Stop call holds back playOnAwake only until the next disable; the enable after
    // that may start the system by itself again.
    controlled_ = false;
}

// Simulation -------------------------------------------------------------------------------------------

Matrix4x4 ParticleSystem::SimulationToWorld() const {
    return main.simulationSpace == SimSpace::World ? Matrix4x4::identity : transform()->localToWorldMatrix();
}

Vector3 ParticleSystem::ToWorld(Vector3 p) const {
    return main.simulationSpace == SimSpace::World ? p : transform()->TransformPoint(p);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (state_ == State::Paused) return;
    float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : deltaTime;
    dt *= main.simulationSpeed;
    // A zero step, as with stopped time, moves and emits nothing, yet the bounds below are still
    // refreshed for an object that has moved.
    if (dt > 0.0f) {
        // Existing particles advance before new ones are added, so a newborn keeps age zero and
        // its spawn position until the next step.
        SimulateParticles(dt);
        if (state_ == State::Playing && emitting_) Emission(dt);
    }
    if (!(state_ == State::Playing && emitting_)) {
        lastEmitterPosition_ = transform()->position();
        haveLastPosition_ = true;
    }
    // A system that does not loop stays in the playing state after its last emission and becomes
    // stopped once its last particle is gone.
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;

    // Bounds for culling: every particle with room for its largest size.
    float maxSize = 0.0f;
    // Starting at the object's position gives a system without particles bounds at its own place
    // rather than at the world origin.
    Bounds b(transform()->position(), Vector3::zero);
    for (const Particle& p : particles_) {
        b.Encapsulate(ToWorld(p.position));
        maxSize = std::max(maxSize, p.startSize);
        for (const Vector3& q : p.trailPoints)
            b.Encapsulate(ToWorld(q));
    }
    const float stretch =
        render.renderMode == ParticleSystemRenderMode::Stretch ? std::max(1.0f, render.lengthScale) : 1.0f;
    float grow = maxSize * stretch;
    // Multipliers below 1 are ignored, so a shrinking curve does not take away the room needed for
    // the start size.
    if (sizeOverLifetime.enabled) grow *= std::max(1.0f, CurveMultiplier(sizeOverLifetime.size));
    if (main.simulationSpace == SimSpace::Local) {
        // Collect enlarges local-space particles by the same factor, so the two must stay in step.
        // A scale of (1, 3, 2) counts as 3.
        Vector3 s = transform()->lossyScale();
        grow *= std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    b.Expand(grow + (render.velocityScale > 0 ? 1.0f : 0.0f));
    bounds_ = b;
}

void ParticleSystem::SimulateParticles(float dt) {
    const bool world = main.simulationSpace == SimSpace::World;
    // Particles fall with the physics world's gravity when there is one (the game changes it).
    const PhysicsWorld* physics = Runtime::Current().FindService<PhysicsWorld>();
    const Vector3 gravityWorld = physics ? physics->gravity() : RenderSystem::Get().particleGravity;
    // Velocities are stored in simulation space, so for a local system gravity is turned into the
    // object's axes. That way particles still fall along world gravity when the object is rotated.
    const Vector3 gravity = world ? gravityWorld : transform()->InverseTransformDirection(gravityWorld);
    // Gravity curves follow the system's place in its cycle, whereas the over-lifetime modules
    // below follow each particle's own age.
    const float systemT = main.duration > 0 ? static_cast<float>(time_ / main.duration) : 0.0f;
    const bool gravityOn =
        !(main.gravityModifier.mode == MinMaxCurveMode::Constant && main.gravityModifier.constant == 0);
    // Survivors slide down over the dead in a single pass and keep their order. With five
    // particles and number 1 expired, 2, 3 and 4 move to 1, 2 and 3, and the list shrinks to four.
    size_t keep = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        const float t = p.age / p.lifetime;
        if (gravityOn) p.velocity += gravity * (main.gravityModifier.Evaluate(systemT, p.random) * dt);
        // Gravity builds up in the stored velocity, but the over-lifetime velocity is added to
        // this copy. It is evaluated afresh each step, so storing it would make it accumulate as
        // an acceleration.
        Vector3 v = p.velocity;
        if (velocityOverLifetime.enabled) {
            Vector3 add(velocityOverLifetime.x.Evaluate(t, p.random),
                        velocityOverLifetime.y.Evaluate(t, p.random),
                        velocityOverLifetime.z.Evaluate(t, p.random));
            // The module's space and the simulation space are set separately, so the added
            // velocity is converted only when the two differ.
            const bool addWorld = velocityOverLifetime.space == SimSpace::World;
            if (addWorld && !world) add = transform()->InverseTransformDirection(add);
            if (!addWorld && world) add = transform()->TransformDirection(add);
            v += add;
        }
        p.position += v * dt;
        if (rotationOverLifetime.enabled)
            p.rotation += rotationOverLifetime.angularVelocity.Evaluate(t, p.random) * dt;
        if (p.trail) {
            for (float& a : p.trailAges)
                a += dt;
            // Points are stored oldest first, so the expired ones form a run at the front. With
            // ages 0.6, 0.4 and 0.1 and a trail lifetime of 0.5, one point goes. Both lists lose
            // the same count because Collect reads them with one index.
            size_t drop = 0;
            while (drop < p.trailAges.size() && p.trailAges[drop] >= p.trailLifetime)
                ++drop;
            if (drop) {
                p.trailAges.erase(p.trailAges.begin(), p.trailAges.begin() + static_cast<long>(drop));
                p.trailPoints.erase(p.trailPoints.begin(), p.trailPoints.begin() + static_cast<long>(drop));
            }
            const float minD = trails.minVertexDistance;
            // Compares squared lengths to spare a square root. Slow particles add points only now
            // and then; Collect bridges the gap by starting the ribbon at the particle itself.
            if (p.trailPoints.empty() || (p.position - p.trailPoints.back()).sqrMagnitude() >= minD * minD) {
                p.trailPoints.push_back(p.position);
                p.trailAges.push_back(0.0f);
            }
        }
        // The test avoids moving a particle onto itself, which could lose the contents of its
        // trail lists.
        if (keep != i) particles_[keep] = std::move(p);
        ++keep;
    }
    particles_.resize(keep);
}

void ParticleSystem::Emission(float dt) {
    double remaining = dt;
    const Vector3 here = transform()->position();
    if (starting_) {
        starting_ = false;
        delay_ = std::max(0.0f, Pick(main.startDelay, 0.0f));
        // The burst lists get their length here and keep it until the next play. Later loops check
        // both sizes because the game may edit emission.bursts meanwhile; a burst added during
        // play waits for the next one.
        burstCycles_.assign(emission.bursts.size(), 0);
        burstNext_.clear();
        for (const auto& b : emission.bursts)
            burstNext_.push_back(b.time);
    }
    if (delay_ > 0.0) {
        delay_ -= dt;
        if (delay_ > 0.0) {
            lastEmitterPosition_ = here;
            haveLastPosition_ = true;
            return;
        }
        // The part of the step beyond the delay is spent on emission. With 0.010 s of delay left
        // and a step of 0.016 s, 0.006 s remain.
        remaining = -delay_;
        delay_ = 0.0;
    }
    const Vector3 from = haveLastPosition_ ? lastEmitterPosition_ : here;
    // The lower limit keeps every cycle longer than zero; otherwise a looping system would make no
    // progress through the remaining time.
    const double duration = std::max(0.01f, main.duration);
    // A frame may cross the end of a cycle (several, for a short looping one).
    for (int guard = 0; remaining > 1e-12 && guard < 1000; ++guard) {
        // Each pass ends at the cycle's end at the latest. With a duration of 5, a clock at 4.9
        // and 0.3 s to go, the first pass covers 0.1 s, the clock wraps, and the second covers 0.2
        // s. After 1000 passes any time left over is dropped.
        const double step = std::min(remaining, duration - time_);
        const double ta = time_, tb = time_ + step;
        if (emission.enabled) {
            // The rate is sampled at the middle of the slice, so a curve is followed evenly
            // whatever the frame length.
            const float rate = Pick(emission.rateOverTime, static_cast<float>((ta + tb) * 0.5 / duration));
            timeAccumulator_ += std::max(0.0f, rate) * step;
            // The epsilon keeps 10 per second for 60 frames of 1/60 at exactly 10.
            const int n = static_cast<int>(std::floor(timeAccumulator_ + 1e-6));
            // The fraction is carried over, also across cycles. At 10 per second and 1/60 s steps
            // each frame adds about 0.167, which makes one particle every sixth frame.
            timeAccumulator_ -= n;
            EmitAt(n, from, here);
            for (size_t b = 0; b < emission.bursts.size() && b < burstNext_.size(); ++b) {
                const ParticleBurst& burst = emission.bursts[b];
                const int cycles = burst.cycleCount;
                // The slice includes its start but not its end, and both ends shift by the same
                // epsilon, so a burst on a border fires in just one slice. With three cycles 0.01
                // s apart from time 0, a first slice of 1/60 s fires at 0 and 0.01, the next at
                // 0.02.
                while ((cycles <= 0 || burstCycles_[b] < cycles) && burstNext_[b] >= ta - 1e-9 &&
                       burstNext_[b] < tb - 1e-9) {
                    if (burst.probability >= 1.0f || Random::value() < burst.probability) {
                        const int count = static_cast<int>(
                            std::lround(Pick(burst.count, static_cast<float>(ta / duration))));
                        EmitAt(count, from, here);
                    }
                    // A cycle is used up even when the probability roll fails, so the roll decides
                    // whether a burst shows, not when the next one is due.
                    ++burstCycles_[b];
                    // The minimum interval lets this loop end for a burst with unlimited cycles
                    // and an interval of zero.
                    burstNext_[b] += std::max(burst.repeatInterval, 0.0001f);
                }
            }
        }
        time_ = tb;
        remaining -= step;
        if (time_ >= duration - 1e-9) {
            if (!main.loop) {
                // The clock rests at the full duration. The state stays playing here; Simulate
                // changes it once the particles have died out.
                time_ = duration;
                emitting_ = false;
                break;
            }
            time_ = 0.0;
            for (size_t b = 0; b < emission.bursts.size() && b < burstNext_.size(); ++b) {
                burstCycles_[b] = 0;
                // Times are read from the module again, so an edited burst time takes effect from
                // the next cycle.
                burstNext_[b] = emission.bursts[b].time;
            }
        }
    }
    // Distance needs an earlier position, so the first step of a play emits nothing by distance.
    // Later, moving 2.5 units at a rate of 2 per unit gives five particles.
    if (emission.enabled && haveLastPosition_) {
        const float moved = (here - from).magnitude();
        if (moved > 0.0f) {
            distanceAccumulator_ +=
                std::max(0.0f, Pick(emission.rateOverDistance, static_cast<float>(time_ / duration))) * moved;
            // Positions are floats: a path of 60 steps of 0.1 sums to a hair under 6.
            const int n = static_cast<int>(std::floor(distanceAccumulator_ + 1e-4));
            distanceAccumulator_ -= n;
            EmitAt(n, from, here);
        }
    }
    lastEmitterPosition_ = here;
    haveLastPosition_ = true;
}

void ParticleSystem::EmitAt(int count, Vector3 fromWorld, Vector3 toWorld) {
    if (count <= 0) return;
    const Matrix4x4 emitter = transform()->localToWorldMatrix();
    for (int k = 0; k < count; ++k) {
        // Particles over the limit are dropped, not postponed: the callers have already taken them
        // off their accumulators.
        if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
        // For a count of 4 the fractions are 0.25, 0.5, 0.75 and 1, so the last particle sits at
        // the emitter's present position.
        SpawnOne(emitter, static_cast<float>(k + 1) / static_cast<float>(count), fromWorld, toWorld);
    }
}

// Picks a start point and a unit direction in the emitter's local space. Cases that find nothing
// usable leave the defaults, the origin and forward, which then pass through the same rotation and
// offset as the rest. Each case takes its own number of random draws.
void ParticleSystem::ShapePoint(Vector3& p, Vector3& d) const {
    p = Vector3::zero;
    d = Vector3::forward;
    if (!shape.enabled) return;
    const float thickness = Mathf::Clamp01(shape.radiusThickness);
    // The inner edge as a fraction of the radius: a thickness of 0.2 gives 0.8, so points fall
    // between 0.8 and 1 times the radius, and a thickness of 0 leaves only the surface.
    const float inner = 1.0f - thickness;
    const float arc = Mathf::Clamp(shape.arc, 0.0f, 360.0f) * Mathf::Deg2Rad;
    switch (shape.shapeType) {
        case ParticleSystemShapeType::Cone:
        case ParticleSystemShapeType::Circle: {
            // Uniform over the ring's area: the radius goes as the square root.
            const float k = std::sqrt(Random::Range(inner * inner, 1.0f));
            const float a = Random::Range(0.0f, arc);
            const float c = std::cos(a), s = std::sin(a);
            p = Vector3(c * k * shape.radius, s * k * shape.radius, 0.0f);
            if (shape.shapeType == ParticleSystemShapeType::Circle) {
                d = Vector3(c, s, 0.0f);
            } else {
                // Points further out lean further, up to the cone angle at the rim.
                const float lean = k * Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad;
                d = Vector3(c * std::sin(lean), s * std::sin(lean), std::cos(lean));
            }
            break;
        }
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            d = Random::onUnitSphere();
            if (shape.shapeType == ParticleSystemShapeType::Hemisphere) d.z = std::fabs(d.z);
            // Volume grows with the cube of the radius, so a cube root spreads points evenly. For
            // a full sphere a draw of 0.125 gives half the radius, which puts one particle in
            // eight inside the inner half.
            const float k = std::cbrt(Random::Range(inner * inner * inner, 1.0f));
            p = d * (k * shape.radius);
            break;
        }
        case ParticleSystemShapeType::Box:
            // A unit cube around the origin. Its size comes from shape.scale below, not from the
            // radius, and the direction stays forward.
            p = Vector3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f));
            break;
        case ParticleSystemShapeType::Mesh: {
            const Mesh* m = shape.mesh.get();
            if (!m || !m->alive() || m->vertexCount() == 0) break;
            const auto& v = m->vertices();
            const auto& n = m->normals();
            const Vector3 centre = m->bounds().center;
            auto normalAt = [&](int i) {
                // Vertices without a normal point away from the centre of the mesh bounds. The
                // length does not matter, as the result is normalized after the switch.
                return static_cast<size_t>(i) < n.size() ? n[static_cast<size_t>(i)]
                                                         : v[static_cast<size_t>(i)] - centre;
            };
            const std::vector<int> tris = m->triangles();
            if (shape.meshShapeType == ParticleSystemMeshShapeType::Vertex || tris.size() < 3) {
                const int i = Random::Range(0, m->vertexCount());
                p = v[static_cast<size_t>(i)];
                d = normalAt(i);
                break;
            }
            // Each triangle is equally likely whatever its area, so finely divided parts of a mesh
            // receive more particles.
            const size_t t = static_cast<size_t>(Random::Range(0, static_cast<int>(tris.size() / 3))) * 3;
            const int a = tris[t], b = tris[t + 1], c = tris[t + 2];
            if (shape.meshShapeType == ParticleSystemMeshShapeType::Edge) {
                const int e = Random::Range(0, 3);
                const int i0 = e == 0 ? a : (e == 1 ? b : c), i1 = e == 0 ? b : (e == 1 ? c : a);
                const float k = Random::value();
                p = Vector3::LerpUnclamped(v[static_cast<size_t>(i0)], v[static_cast<size_t>(i1)], k);
                d = Vector3::LerpUnclamped(normalAt(i0), normalAt(i1), k);
            } else {
                float r1 = Random::value(), r2 = Random::value();
                // Two free draws cover a parallelogram; folding the far half back keeps the point
                // inside the triangle and evenly spread. Draws of 0.8 and 0.7 become 0.2 and 0.3.
                if (r1 + r2 > 1.0f) {
                    r1 = 1.0f - r1;
                    r2 = 1.0f - r2;
                }
                const Vector3 va = v[static_cast<size_t>(a)], vb = v[static_cast<size_t>(b)],
                              vc = v[static_cast<size_t>(c)];
                p = va + (vb - va) * r1 + (vc - va) * r2;
                d = normalAt(a) * (1 - r1 - r2) + normalAt(b) * r1 + normalAt(c) * r2;
            }
            break;
        }
    }
    d = SafeNormalize(d, Vector3::forward);
    // The direction already has unit length here, so the amount is a true blend weight. At zero
    // the random draw is skipped.
    if (shape.randomDirectionAmount > 0.0f)
        d = SafeNormalize(
            Vector3::LerpUnclamped(d, Random::onUnitSphere(), Mathf::Clamp01(shape.randomDirectionAmount)),
            d);
    const Quaternion r = Quaternion::Euler(shape.rotation);
    // Scale comes first, then rotation, then the offset, so the scale acts along the shape's own
    // axes and does not stretch its position.
    p = r * Vector3::Scale(p, shape.scale) + shape.position;
    d = SafeNormalize(r * Vector3::Scale(d, shape.scale), r * Vector3::forward);
}

void ParticleSystem::SpawnOne(const Matrix4x4& emitter, float along, Vector3 fromWorld, Vector3 toWorld) {
    Vector3 pos, dir;
    ShapePoint(pos, dir);
    // For rate and burst emission the clock still stands at the start of the slice, so all
    // particles of one slice read the start curves at the same place.
    const float systemT = main.duration > 0 ? static_cast<float>(time_ / main.duration) : 0.0f;
    Particle p;
    // Age is divided by lifetime in later steps, so the lifetime must stay above zero.
    p.lifetime = std::max(1e-4f, Pick(main.startLifetime, systemT));
    const float speed = Pick(main.startSpeed, systemT);
    p.startSize = Pick(main.startSize, systemT);
    p.rotation = Pick(main.startRotation, systemT);
    p.startColor = Pick(main.startColor, systemT);
    // One draw is kept for the particle's whole life. Over-lifetime ranges use it at each step, so
    // a particle follows one steady course between the bounds instead of jittering.
    p.random = Random::value();
    if (main.simulationSpace == SimSpace::World) {
        // Spread over the path the emitter took this frame, so fast emitters leave no gaps.
        p.position = emitter.MultiplyPoint3x4(pos) + (fromWorld - toWorld) * (1.0f - along);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    if (trails.enabled && (trails.ratio >= 1.0f || Random::value() < trails.ratio)) {
        p.trail = true;
        // Stored in seconds: a fraction of 0.5 on a particle living 4 s keeps each trail point for
        // 2 s.
        p.trailLifetime = std::max(1e-4f, Pick(trails.lifetime, systemT)) * p.lifetime;
    }
    particles_.push_back(std::move(p));
}

// Drawing ----------------------------------------------------------------------------------------------

Bounds ParticleSystem::worldBounds() const {
    return bounds_;
}

void ParticleSystem::Collect(const CameraView& view, std::vector<DrawItem>& out) {
    if (particles_.empty()) return;
    if (!mesh_) mesh_ = Mesh::Create("Particles");
    std::shared_ptr<Material> mat =
        materials_.empty() || !materials_[0] ? DefaultParticleMaterial() : materials_[0];
    const Matrix4x4 toWorld = SimulationToWorld();
    float sizeScale = 1.0f;
    if (main.simulationSpace == SimSpace::Local) {
        const Vector3 s = transform()->lossyScale();
        sizeScale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    // Alpha-blended puffs are drawn far to near; added light does not care about order.
    order_.resize(particles_.size());
    for (size_t i = 0; i < order_.size(); ++i)
        order_[i] = static_cast<int>(i);
    if (mat->shader() && mat->shader()->blend() == BlendMode::Alpha) {
        // Depths are computed once per particle instead of in each comparison. The stable sort
        // keeps list order between equal depths, so such particles do not swap from frame to
        // frame.
        std::vector<float> depth(particles_.size());
        for (size_t i = 0; i < particles_.size(); ++i)
            depth[i] =
                Vector3::Dot(toWorld.MultiplyPoint3x4(particles_[i].position) - view.position, view.forward);
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            return depth[static_cast<size_t>(a)] > depth[static_cast<size_t>(b)];
        });
    }

    geometry_.Clear();
    std::vector<RibbonPoint> ribbon;
    for (int index : order_) {
        const Particle& p = particles_[static_cast<size_t>(index)];
        const float t = Mathf::Clamp01(p.age / p.lifetime);
        const Vector3 c = toWorld.MultiplyPoint3x4(p.position);
        float size = p.startSize * sizeScale;
        if (sizeOverLifetime.enabled) size *= sizeOverLifetime.size.Evaluate(t, p.random);
        Color color = p.startColor;
        if (colorOverLifetime.enabled) color = color * colorOverLifetime.color.Evaluate(t, p.random);
        const Color32 c32(color);
        const float half = size * 0.5f;

        Vector3 right = view.right, up = view.up;
        bool stretched = false;
        Vector3 tail;
        switch (render.renderMode) {
            case ParticleSystemRenderMode::Billboard:
                break;
            case ParticleSystemRenderMode::HorizontalBillboard:
                right = Vector3::right;
                up = Vector3::forward;
                break;
            case ParticleSystemRenderMode::VerticalBillboard: {
                up = Vector3::up;
                // Dropping the height leaves a quad that turns only about the vertical axis. Seen
                // from straight above or below, the cross product vanishes and the camera's right
                // axis is used.
                Vector3 f = c - view.position;
                f.y = 0;
                right = SafeNormalize(Vector3::Cross(up, f), view.right);
                break;
            }
            case ParticleSystemRenderMode::Stretch: {
                const Vector3 v = toWorld.MultiplyVector(p.velocity);
                const float speed = v.magnitude();
                // A particle almost at rest has no direction to stretch along, so it is drawn as a
                // plain billboard.
                if (speed < 1e-5f) break;
                up = v / speed;
                const Vector3 toCam =
                    view.orthographic ? -view.forward : SafeNormalize(view.position - c, -view.forward);
                right = SafeNormalize(Vector3::Cross(up, toCam), view.right);
                // The particle's position is the head and the quad trails behind it. Size 1,
                // length scale 2, speed 5 and velocity scale 0.1 give a length of 2.5.
                tail = c - up * (size * render.lengthScale + speed * render.velocityScale);
                stretched = true;
                break;
            }
        }
        if (stretched) {
            const Vector3 w = right * half;
            const int a = geometry_.Add(tail - w, {0, 0}, c32);
            const int b = geometry_.Add(c - w, {0, 1}, c32);
            const int cc = geometry_.Add(c + w, {1, 1}, c32);
            const int d = geometry_.Add(tail + w, {1, 0}, c32);
            geometry_.Quad(0, a, b, cc, d);
        } else {
            // Positive rotation turns the particle clockwise as seen.
            const float r = p.rotation * Mathf::Deg2Rad;
            const float cs = std::cos(r), sn = std::sin(r);
            // At 90 degrees the quad's up edge vector becomes the old right, which is a clockwise
            // quarter turn.
            const Vector3 r2 = (right * cs - up * sn) * half;
            const Vector3 u2 = (right * sn + up * cs) * half;
            const int a = geometry_.Add(c - r2 - u2, {0, 0}, c32);
            const int b = geometry_.Add(c - r2 + u2, {0, 1}, c32);
            const int cc = geometry_.Add(c + r2 + u2, {1, 1}, c32);
            const int d = geometry_.Add(c + r2 - u2, {1, 0}, c32);
            geometry_.Quad(0, a, b, cc, d);
        }

        if (p.trail && !p.trailPoints.empty()) {
            ribbon.clear();
            const float widthScale = trails.sizeAffectsWidth ? size : 1.0f;
            const Color tint = trails.inheritParticleColor ? color : Color::white;
            ribbon.push_back({c, trails.widthOverTrail.Evaluate(0, p.random) * widthScale,
                              tint * trails.colorOverTrail.Evaluate(0, p.random), 0.0f});
            // Walks from newest to oldest so the ribbon runs from the particle to its end. Testing
            // before the decrement lets the unsigned index stop cleanly at zero.
            for (size_t k = p.trailPoints.size(); k-- > 0;) {
                const float tt = Mathf::Clamp01(p.trailAges[k] / p.trailLifetime);
                const Vector3 q = toWorld.MultiplyPoint3x4(p.trailPoints[k]);
                // A point recorded in the latest step coincides with the particle, and a segment
                // without length would give the ribbon no direction.
                if ((q - ribbon.back().position).sqrMagnitude() < 1e-10f) continue;
                ribbon.push_back({q, trails.widthOverTrail.Evaluate(tt, p.random) * widthScale,
                                  tint * trails.colorOverTrail.Evaluate(tt, p.random), tt});
            }
            AppendRibbon(ribbon, view, false, LineAlignment::View, Vector3::forward, geometry_, 1);
        }
    }
    geometry_.ApplyTo(*mesh_);
    // The whole system carries a single distance, so it is ordered against other draw items as one
    // unit.
    const float distance = (bounds_.center - view.position).magnitude();
    DrawItem item;
    // The item holds raw pointers. The mesh is kept by this component and the materials by
    // materials_ or the shared default, so they outlast the local references.
    item.mesh = mesh_.get();
    item.material = mat.get();
    item.queue = mat->renderQueue();
    item.distance = distance;
    out.push_back(item);
    // The trail item reuses the mesh and distance already filled in. Without a material in slot 1
    // it takes the default one, not the material of slot 0.
    if (!geometry_.indices[1].empty()) {
        std::shared_ptr<Material> trailMat =
            materials_.size() > 1 && materials_[1] ? materials_[1] : DefaultParticleMaterial();
        item.subMesh = 1;
        item.material = trailMat.get();
        item.queue = trailMat->renderQueue();
        out.push_back(item);
    }
}

}  // namespace engine
