#pragma once
// RideSimulator: the knife's way along a track of placed sections, stepped with the game's physics
// step and the game's rules, so that the content tool can tell where a flight lands before anyone
// plays it:
//  - riding: the rail integrates distance and speed (gravity along the rail, its speed
//    regulator's acceleration limited to what reaches the target, drags, static friction, the
//    speed limit) and carries the knife's centre along its axis;
//  - ejection off the end (the last point's forward axis times the speed; a flip when the last
//    segment turns faster than the rail's flip rate; the collider off while the knife clears one
//    unit) or off the top when too slow (a 10 units/s kick up, the collider off for 0.2 s);
//  - flight: the knife's own gravity added every step (semi-implicit Euler, as the physics
//    engine integrates);
//  - capture: every step the knife's sphere touches a rail's tube (or its pivot sphere an entry
//    volume), the rail's Enter rules decide: no capture before the rail's re-entry time, within
//    0.1 s of a jump or while the collider is off; the distance of the projection must not lie
//    beyond the rail's end and the speed along it must reach the rail's entering speed; a knife
//    already riding hands its speed on;
//  - landing on a solid box stops the knife; resting still for 0.5 s regains the jump a player
//    then taps;
//  - touching the water (the lowest water tag of the sections streamed around the knife) ends
//    the ride.
// The knife's small sideways offset after a capture (eased out in about 0.3 s) is not modelled:
// it never decides where a flight lands.
//
// Units: scene units, seconds, units per second. The step is the game's physics step (0.02 s).
#include <functional>
#include <string>
#include <vector>

#include "tools/content/TrackModel.h"

namespace content {

// Sections chained as the main track chains them: each start tag on the previous end tag.
struct PlacedSection {
    const SectionModel* model = nullptr;
    Frame frame;
    float waterY = kInfinity;  // world height of its water tag (none: +infinity)
    float startZ = 0.0f, endZ = 0.0f;
};

class Track {
public:
    std::vector<PlacedSection> sections;
    std::vector<Rail> rails;
    std::vector<EntryVolume> entries;
    std::vector<SolidBox> solids;

    void Append(const SectionModel& s) {
        PlacedSection placed;
        placed.model = &s;
        if (sections.empty()) {
            placed.frame.rotation = Quaternion::Inverse(s.startRot);
            placed.frame.position = Vector3::zero - placed.frame.rotation * s.startPos;
        } else {
            const PlacedSection& prev = sections.back();
            placed.frame.rotation =
                prev.frame.rotation * prev.model->endRot * Quaternion::Inverse(s.startRot);
            placed.frame.position = prev.frame.position + prev.frame.rotation * prev.model->endPos -
                                    placed.frame.rotation * s.startPos;
        }
        if (s.hasWater) placed.waterY = placed.frame.Point(s.waterPos).y;
        placed.startZ = placed.frame.Point(s.startPos).z;
        placed.endZ = placed.frame.Point(s.endPos).z;
        const int section = static_cast<int>(sections.size());
        const int railBase = static_cast<int>(rails.size());
        for (const Rail& r : s.rails) {
            Rail copy = r;
            copy.section = section;
            copy.frame = placed.frame * r.frame;
            copy.Place();
            rails.push_back(std::move(copy));
        }
        for (const EntryVolume& e : s.entries) {
            EntryVolume copy = e;
            copy.rail = railBase + e.rail;
            copy.a = placed.frame.Point(e.a);
            copy.b = placed.frame.Point(e.b);
            entries.push_back(copy);
        }
        for (const SolidBox& b : s.solids) {
            SolidBox copy = b;
            copy.frame = placed.frame * b.frame;
            solids.push_back(copy);
        }
        sections.push_back(placed);
    }

    // The water the knife meets at z: the lowest water tag of the sections the main track keeps
    // around it (50 ahead, 20 behind).
    float WaterAt(float z) const {
        float y = kInfinity;
        for (const PlacedSection& s : sections)
            if (s.endZ >= z - 20.0f && s.startZ <= z + 50.0f) y = std::min(y, s.waterY);
        return y;
    }
};

struct RideEvent {
    enum class Kind { Capture, EndEject, MiddleEject, Jump, Land, Drown, Lost };
    Kind kind = Kind::Capture;
    float time = 0.0f;
    int rail = -1;        // the rail captured or left (-1: none)
    int fromRail = -1;    // for a capture: the rail the knife was riding (-1: from a flight)
    Vector3 position;     // the knife's centre
    float speed = 0.0f;   // along the rail (captures, ejections) or of the body
    bool flip = false;    // an end ejection that throws a somersault
    bool side = false;    // a capture beside the rail (the ring opens) rather than around it
    bool volume = false;  // a capture by an entry volume
};

struct RideStart {
    bool riding = false;
    int rail = -1;
    float x = 0.0f, v = 0.0f;    // on the rail
    Vector3 position, velocity;  // in flight or at rest
    bool jump = false;           // the ride begins with the start tap's jump
};

struct RideState {
    float time = 0.0f;
    bool riding = false;
    int rail = -1;
    float x = 0.0f, v = 0.0f;
    Vector3 position, velocity;
    bool ended = false;
};

class RideSimulator {
public:
    static constexpr float kStep = 0.02f;

    RideSimulator(const Track& track, const KnifeModel& knife) : track_(track), knife_(knife) {}

    // Runs until `done` answers true, the knife drowns, flies or rests for `maxFlight` seconds
    // without a capture, or `maxTime` has passed. Returns every event in order.
    std::vector<RideEvent> Run(const RideStart& start, const std::function<bool(const RideState&)>& done,
                               float maxTime = 120.0f, float maxFlight = 6.0f) {
        events_.clear();
        allowedAt_.assign(track_.rails.size(), -1.0f);
        usedEntries_.assign(track_.entries.size(), false);
        holders_.clear();
        touchingRail_.assign(track_.rails.size(), false);
        touchingEntry_.assign(track_.entries.size(), false);
        s_ = RideState();
        s_.riding = start.riding;
        s_.rail = start.rail;
        s_.x = start.x;
        s_.v = start.v;
        s_.position = start.position;
        s_.velocity = start.velocity;
        lastJump_ = -10.0f;
        colliderOffUntil_ = -1.0f;
        airborneSince_ = 0.0f;
        restingSince_ = -1.0f;
        if (start.riding) {
            Quaternion r;
            track_.rails[static_cast<size_t>(s_.rail)].PoseAt(s_.x, s_.position, r);
        }
        if (start.jump) Jump();
        while (!s_.ended && s_.time < maxTime) {
            Step();
            if (!s_.ended && done && done(s_)) break;
            if (!s_.riding && s_.time - airborneSince_ > maxFlight) {
                Add(RideEvent::Kind::Lost, -1);
                s_.ended = true;
            }
        }
        return events_;
    }

    const RideState& state() const { return s_; }

private:
    void Add(RideEvent::Kind kind, int rail, bool flip = false, bool side = false, int from = -1,
             bool volume = false) {
        RideEvent e;
        e.kind = kind;
        e.time = s_.time;
        e.rail = rail;
        e.fromRail = from;
        e.position = s_.position;
        e.speed = s_.riding ? s_.v : s_.velocity.magnitude();
        e.flip = flip;
        e.side = side;
        e.volume = volume;
        events_.push_back(e);
    }

    // The start tap, or the tap of a player whose knife came to rest: the knife's jump velocity
    // (each axis the larger of the jump value and the current one, or the smaller for negative
    // values) and no capture for 0.1 s.
    void Jump() {
        const Vector3 s = knife_.jumpSpeed;
        Vector3 v = s_.velocity;
        for (int i = 0; i < 3; ++i)
            v[i] = s[i] > 0.0f ? std::max(s[i], v[i]) : std::min(s[i], v[i]);
        s_.velocity = v;
        s_.riding = false;
        lastJump_ = s_.time;
        airborneSince_ = s_.time;
        restingSince_ = -1.0f;
        Add(RideEvent::Kind::Jump, -1);
    }

    void Step() {
        s_.time += kStep;
        // A riding knife is moved before the physics step looks for overlaps; a flying one moves
        // in the step, after it.
        const bool placed = s_.riding;
        const Vector3 before = s_.position;
        if (s_.riding)
            Ride();
        else
            Fly();
        seen_ = placed ? (s_.riding ? s_.position : launchedFrom_) : before;
        if (s_.ended) return;
        Triggers();
        if (!s_.riding && s_.position.y - knife_.colliderRadius < track_.WaterAt(s_.position.z)) {
            Add(RideEvent::Kind::Drown, -1);
            s_.ended = true;
        }
    }

    // One physics step of a rail holding the knife: its speed and distance. False once the
    // knife is past the rail's end.
    float Integrate(const Rail& rail, float& x, float& v) const {
        Vector3 pos;
        Quaternion rot;
        rail.PoseAt(x, pos, rot);  // the pose of the previous step, whose forward gravity reads
        float a = 0.0f;
        if (rail.hasController) {
            const float acc = v < rail.targetSpeed ? rail.acc : (v > rail.targetSpeed ? rail.dcc : 0.0f);
            const float need = std::fabs(v - rail.targetSpeed) / kStep;
            a = std::fabs(acc) > need ? std::copysign(need, acc) : acc;
        }
        v += (Vector3::Dot(knife_.gravity, rot * Vector3::forward) + a) * kStep;
        v -= v * rail.dragBySpeed * kStep;
        v -= v * x * rail.dragByDistance * kStep;
        v = v >= 0.0f ? v - rail.staticFriction * kStep : v + rail.staticFriction * kStep;
        if (v > std::fabs(rail.maxSpeed)) v = rail.maxSpeed;
        x += v * kStep;
        return v;
    }

    void Ride() {
        // A rail that handed the knife on keeps driving its own distance until its ejection and
        // refuses the knife meanwhile; its ejection only starts its re-entry delay.
        for (size_t i = 0; i < holders_.size();) {
            Holder& h = holders_[i];
            const Rail& rail = track_.rails[static_cast<size_t>(h.rail)];
            const float v = Integrate(rail, h.x, h.v);
            if (h.x > rail.lenght() || v < rail.minEjectSpeed) {
                allowedAt_[static_cast<size_t>(h.rail)] = s_.time + rail.delayToReEnter;
                holders_.erase(holders_.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
        const Rail& rail = track_.rails[static_cast<size_t>(s_.rail)];
        const float v = Integrate(rail, s_.x, s_.v);
        Vector3 pos;
        Quaternion rot;
        rail.PoseAt(s_.x, pos, rot);
        s_.position = pos;
        s_.velocity = (rot * Vector3::forward) * v;
        if (s_.x > rail.lenght()) {
            // Off the end: the last segment's turn rate decides between a flip and an alignment.
            const RailPoint& last = rail.points.back();
            const RailPoint& before = rail.points[rail.points.size() - 2];
            const Vector3 lastForward = last.localRotation * Vector3::forward;
            const float angle =
                Vector3::SignedAngle(before.localRotation * Vector3::forward, lastForward, Vector3::right);
            const float time = v != 0.0f ? last.lenght / v : 0.0f;
            const float rate = time != 0.0f ? angle / time : 0.0f;
            s_.velocity = Vector3::Normalize(rail.frame.Direction(lastForward)) * v;
            const float t = std::min(std::fabs(rail.enableColliderDistance / v), 1.0f);
            if (t > 0.0f) colliderOffUntil_ = std::max(colliderOffUntil_, s_.time + t);
            allowedAt_[static_cast<size_t>(s_.rail)] = s_.time + rail.delayToReEnter;
            Add(RideEvent::Kind::EndEject, s_.rail, std::fabs(rate) > rail.minAngularVelocityToFlip);
            Launch();
        } else if (v < rail.minEjectSpeed) {
            s_.velocity = (rot * Vector3::up) * 10.0f;
            colliderOffUntil_ = std::max(colliderOffUntil_, s_.time + 0.2f);
            allowedAt_[static_cast<size_t>(s_.rail)] = s_.time + rail.delayToReEnter;
            Add(RideEvent::Kind::MiddleEject, s_.rail);
            Launch();
        }
    }

    // The rail lets the knife go in its physics step: the body turns dynamic with its new
    // velocity before the physics engine moves it, and its own gravity only acts from the next
    // step on (it was added while the body was still kinematic).
    void Launch() {
        s_.riding = false;
        airborneSince_ = s_.time;
        launchedFrom_ = s_.position;
        s_.position += s_.velocity * kStep;
    }

    void Fly() {
        if (restingSince_ >= 0.0f) {
            // A knife at rest regains one jump after 0.5 s; the player then taps.
            if (s_.time - restingSince_ > 0.5f + kStep) Jump();
            return;
        }
        s_.velocity += knife_.gravity * kStep;
        s_.position += s_.velocity * kStep;
        for (const SolidBox& box : track_.solids) {
            const Vector3 local =
                Quaternion::Inverse(box.frame.rotation) * (s_.position - box.frame.position);
            const Vector3 half = Vector3::Scale(box.size, box.frame.scale) * 0.5f;
            const Vector3 c = Vector3::Scale(box.center, box.frame.scale);
            const Vector3 d = local - c;
            const Vector3 clamped(std::clamp(d.x, -half.x, half.x), std::clamp(d.y, -half.y, half.y),
                                  std::clamp(d.z, -half.z, half.z));
            if ((d - clamped).magnitude() < knife_.colliderRadius && s_.velocity.y <= 0.0f) {
                s_.position = box.frame.position +
                              box.frame.rotation * (c + Vector3(d.x, half.y + knife_.colliderRadius, d.z));
                s_.velocity = Vector3::zero;
                restingSince_ = s_.time;
                Add(RideEvent::Kind::Land, -1);
                airborneSince_ = s_.time;
                return;
            }
        }
    }

    // Trigger contacts are "stay" contacts: the physics engine reports them from the second step
    // of an overlap on, and it finds overlaps before it moves the bodies it simulates (a riding
    // knife is placed by its rail before that). So a flying knife is caught two steps after it
    // first touches a rail, a riding one a step after.
    void Triggers() {
        const bool colliderOn = s_.time >= colliderOffUntil_;
        const bool sinceJump = s_.time - lastJump_ >= 0.1f;
        bool captured = false;
        for (size_t i = 0; i < track_.rails.size(); ++i) {
            const Rail& rail = track_.rails[i];
            const bool touch = colliderOn && rail.DistanceToTube(seen_) <= knife_.colliderRadius;
            const bool stay = touch && touchingRail_[i];
            touchingRail_[i] = touch;
            if (captured || !stay || !sinceJump) continue;
            if (static_cast<int>(i) == s_.rail && s_.riding) continue;
            if (Holding(static_cast<int>(i))) continue;
            if (Enter(static_cast<int>(i), false)) captured = true;
        }
        if (captured) return;
        for (size_t i = 0; i < track_.entries.size(); ++i) {
            const EntryVolume& e = track_.entries[i];
            const bool touch =
                colliderOn && Rail::DistanceToSegment(seen_, e.a, e.b) <= e.radius + knife_.pivotRadius;
            const bool stay = touch && touchingEntry_[i];
            touchingEntry_[i] = touch;
            if (usedEntries_[i] || !stay) continue;
            const Rail& rail = track_.rails[static_cast<size_t>(e.rail)];
            const RailPoint& first = rail.points.front();
            const Vector3 dir =
                Vector3::Normalize(rail.frame.Direction(first.localRotation * Vector3::forward));
            const Vector3 origin = first.position;
            if (Vector3::Dot(s_.velocity, dir) < e.minSpeed) continue;
            const Vector3 rel = s_.position - origin;
            const float along = Vector3::Dot(rel, dir);
            const float toRay = (rel - dir * along).magnitude();
            if (toRay + rail.scale / 2.0f > Radius(rail) + rail.scale * e.tolerance) continue;
            if (along < 0.0f) {
                usedEntries_[i] = true;
                if (Enter(e.rail, true)) return;
            }
        }
    }

    float Radius(const Rail& rail) const {
        return rail.radiusGrow > 0.0f ? rail.radiusGrow : knife_.radiusGrow;
    }

    bool Enter(int index, bool volume) {
        if (s_.time < allowedAt_[static_cast<size_t>(index)]) return false;
        const Rail& rail = track_.rails[static_cast<size_t>(index)];
        float x;
        Vector3 dir;
        rail.Closest(s_.position, x, dir);
        const float v = s_.riding ? s_.v : Vector3::Dot(s_.velocity, dir);
        if (v < rail.minEnteringSpeed || x > rail.lenght()) return false;
        Vector3 onAxis;
        Quaternion r;
        rail.PoseAt(x, onAxis, r);
        const float offset = (s_.position - onAxis).magnitude();
        const float current =
            s_.riding ? Radius(track_.rails[static_cast<size_t>(s_.rail)]) : knife_.radiusGrow;
        const bool side = offset + rail.scale / 2.0f >= current + rail.scale * rail.tolerance;
        const int from = s_.riding ? s_.rail : -1;
        if (s_.riding) holders_.push_back({s_.rail, s_.x, s_.v});
        s_.riding = true;
        s_.rail = index;
        s_.x = x;
        s_.v = v;
        restingSince_ = -1.0f;
        Add(RideEvent::Kind::Capture, index, false, side, from, volume);
        return true;
    }

    struct Holder {
        int rail;
        float x, v;
    };
    bool Holding(int rail) const {
        for (const Holder& h : holders_)
            if (h.rail == rail) return true;
        return false;
    }

    const Track& track_;
    KnifeModel knife_;
    std::vector<Holder> holders_;
    RideState s_;
    std::vector<RideEvent> events_;
    std::vector<float> allowedAt_;
    std::vector<bool> usedEntries_;
    std::vector<bool> touchingRail_, touchingEntry_;
    Vector3 seen_;          // where the physics step finds the knife's collider
    Vector3 launchedFrom_;  // where the last ejection let the knife go
    float lastJump_ = -10.0f;
    float colliderOffUntil_ = -1.0f;
    float airborneSince_ = 0.0f;
    float restingSince_ = -1.0f;
};

}  // namespace content
