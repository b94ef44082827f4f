#pragma once
// TrackModel: what the knife meets in a section, read from its template tree the way the game
// builds it: rails (every object with a RidableLine and its LineMeshRenderer; trunks are rails
// too), entry volumes (LineEnter capsules), solid boxes a knife can land on, the start, end and
// water tags and the knife a start or revive section carries. Everything is in the section's own
// space (the space of its root); Place() puts a section on the track the way the main track
// chains sections: its start tag on the previous section's end tag.
//
// A rail's points get the frames the game's line renderer gives them (forward along the
// bisector of the neighbouring segments, carried from point to point so the roll never jumps),
// and distances along the rail are summed in the rail's local space, as RidableLine measures
// them. Units: scene units, units per second, degrees.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tools/content/TemplateTree.h"

namespace content {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A rigid placement: position, rotation, scale (applied in that order, scale first).
struct Frame {
    Vector3 position = Vector3::zero;
    Quaternion rotation = Quaternion::identity;
    Vector3 scale = Vector3::one;

    Vector3 Point(Vector3 p) const { return position + rotation * Vector3::Scale(scale, p); }
    Vector3 Direction(Vector3 d) const { return rotation * d; }
    Frame operator*(const Frame& local) const {
        return {Point(local.position), rotation * local.rotation, Vector3::Scale(scale, local.scale)};
    }
};

struct RailPoint {
    Vector3 local;  // in the rail object's space
    Quaternion localRotation = Quaternion::identity;
    float lenght = 0.0f;                         // from the previous point, local units
    float distance = 0.0f;                       // along the rail from its first point
    Vector3 position;                            // in the section's (later the track's) space
    Quaternion rotation = Quaternion::identity;  // likewise
};

struct Rail {
    std::string name;
    std::string file, jsonPath;  // where it is authored
    int section = -1;            // index of its section on a track
    Frame frame;                 // the rail object's placement
    std::vector<RailPoint> points;
    float scale = 1.0f;       // tube diameter (the line's scale)
    float tubeRadius = 0.5f;  // farthest cross-section point from the axis, scene units
    bool trunk = false;
    // RidableLine
    float tolerance = 0.5f;
    float minEnteringSpeed = 0.0f;
    float maxSpeed = kInfinity;
    float staticFriction = 0.0f;
    float dragBySpeed = 0.0f;
    float dragByDistance = 0.0f;
    float minEjectSpeed = 0.0f;
    float minAngularVelocityToFlip = 180.0f;
    float delayToReEnter = 1.0f;
    float enableColliderDistance = 1.0f;
    float radiusGrow = -1.0f;
    // LineSpeedControler
    bool hasController = false;
    float targetSpeed = 12.0f, acc = 5.0f, dcc = -5.0f;

    float lenght() const { return points.empty() ? 0.0f : points.back().distance; }

    // The rail's pose at a distance (extrapolated along the end frames beyond both ends), as the
    // line renderer's GetPositionAndDirection gives it.
    void PoseAt(float d, Vector3& position, Quaternion& rotation) const {
        const RailPoint& head = points.front();
        const RailPoint& tail = points.back();
        Vector3 p;
        Quaternion r;
        if (d <= 0.0f) {
            r = head.localRotation;
            p = head.local + Vector3::Normalize(r * Vector3::forward) * d;
        } else if (d >= tail.distance) {
            r = tail.localRotation;
            p = tail.local + Vector3::Normalize(r * Vector3::forward) * (d - tail.distance);
        } else {
            size_t b = 1;
            while (b < points.size() && !(points[b].distance > d))
                ++b;
            if (b >= points.size()) b = points.size() - 1;
            const RailPoint& pb = points[b];
            const RailPoint& pa = points[b - 1];
            const float f = pb.lenght > 0.0f ? std::clamp((d - pa.distance) / pb.lenght, 0.0f, 1.0f) : 0.0f;
            r = Quaternion::Lerp(pa.localRotation, pb.localRotation, f);
            p = pa.local + (pb.local - pa.local) * f;
        }
        position = frame.Point(p);
        rotation = frame.rotation * r;
    }

    // How far a point lies outside the rail's tube: a cylinder of tubeRadius around each segment,
    // cut flat at the rail's two ends (a knife riding into a trunk touches its cut face, not a
    // rounded end). 0 inside. Scene units.
    float DistanceToTube(Vector3 p) const {
        float best = kInfinity;
        for (size_t i = 1; i < points.size(); ++i) {
            const Vector3 a = points[i - 1].position, b = points[i].position;
            const Vector3 ab = b - a;
            const float len = ab.magnitude();
            if (len <= 0.0f) continue;
            const Vector3 d = ab / len;
            float along = Vector3::Dot(p - a, d);
            // Segments meet inside the rail: only the first and the last end are open.
            float beyond = 0.0f;
            if (along < 0.0f) {
                beyond = i == 1 ? -along : 0.0f;
                along = 0.0f;
            } else if (along > len) {
                beyond = i + 1 == points.size() ? along - len : 0.0f;
                along = len;
            }
            const float radial = std::max((p - (a + d * along)).magnitude() - tubeRadius, 0.0f);
            best = std::min(best, std::sqrt(beyond * beyond + radial * radial));
        }
        return best;
    }

    // The rail's GetClosestPoints: the segment nearest to p and the distance of its projection
    // along the rail (negative before the start), with the segment's direction.
    void Closest(Vector3 world, float& distanceOnLine, Vector3& segmentDirection) const {
        const Vector3 p = Inverse(world);
        size_t k = 0;
        float bestSq = kInfinity;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector3 d = points[i].local - p;
            const float sq = Vector3::Dot(d, d);
            if (sq < bestSq) {
                bestSq = sq;
                k = i;
            }
        }
        if (k == 0) {
            k = 1;
        } else if (k + 1 < points.size()) {
            const Vector3 back = points[k].local + Vector3::Normalize(points[k - 1].local - points[k].local);
            const Vector3 ahead = points[k].local + Vector3::Normalize(points[k + 1].local - points[k].local);
            if (Vector3::Distance(p, ahead) < Vector3::Distance(p, back)) k = k + 1;
        }
        const Vector3 a = points[k - 1].local, b = points[k].local;
        const Vector3 dir = Vector3::Normalize(b - a);
        const float s = Vector3::Dot(p - a, dir);
        distanceOnLine = (s < 0.0f && k - 1 != 0) ? points[k - 1].distance : s + points[k - 1].distance;
        segmentDirection = Vector3::Normalize(frame.Direction(dir));
    }

    static float DistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
        const Vector3 ab = b - a;
        const float len2 = Vector3::Dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return Vector3::Distance(p, a + ab * t);
    }

    // Re-derives the placed positions after `frame` changed.
    void Place() {
        for (RailPoint& pt : points) {
            pt.position = frame.Point(pt.local);
            pt.rotation = frame.rotation * pt.localRotation;
        }
    }

private:
    Vector3 Inverse(Vector3 world) const {
        const Vector3 l = Quaternion::Inverse(frame.rotation) * (world - frame.position);
        auto div = [](float v, float s) { return s != 0.0f ? v / s : v; };
        return Vector3(div(l.x, frame.scale.x), div(l.y, frame.scale.y), div(l.z, frame.scale.z));
    }
};

// A LineEnter volume: a trigger capsule before a rail's start.
struct EntryVolume {
    std::string name;
    int rail = -1;  // index into the section's (later the track's) rails
    Vector3 a, b;   // the capsule's segment
    float radius = 0.5f;
    float tolerance = 0.5f;
    float minSpeed = 0.0f;
};

// A solid box collider (not a trigger): ground a knife can come to rest on.
struct SolidBox {
    std::string name;
    Frame frame;
    Vector3 center;
    Vector3 size = Vector3::one;
};

struct SectionModel {
    std::string resourcePath;   // "sections/sec_b04_kicker"
    std::string file;           // "assets/sections/sec_b04_kicker.json"
    std::string rootComponent;  // "AdvancedSection", ...
    bool hasStart = false, hasEnd = false, hasWater = false;
    Vector3 startPos, endPos, waterPos;
    Quaternion startRot = Quaternion::identity, endRot = Quaternion::identity;
    std::vector<Rail> rails;
    std::vector<EntryVolume> entries;
    std::vector<SolidBox> solids;
    bool hasKnife = false;
    bool knifeIsDirectChild = false;
    Vector3 knifePos;
    std::vector<std::string> problems;  // found while reading
};

struct KnifeModel {
    Vector3 gravity{0.0f, -20.0f, 0.0f};
    Vector3 jumpSpeed{0.0f, 7.0f, 9.0f};
    float colliderRadius = 0.9f;  // the main sphere on the knife's root
    float pivotRadius = 0.5f;     // the pivot's small sphere (the one entry volumes look at)
    float radiusGrow = 1.0f;      // the open ring's radius
};

// ---- Reading ----

namespace detail {

// How far a named or default cross-section reaches from the axis, for a line of scale 1.
inline float ShapeReach(TemplateReader& reader, const Json* lineFields, std::vector<std::string>& problems) {
    if (lineFields) {
        if (auto s = lineFields->find("shape"); s != lineFields->end() && s->is_array() && !s->empty()) {
            float reach = 0.0f;
            for (const Json& p : *s)
                if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                    reach = std::max(reach, std::hypot(p[0].get<float>(), p[1].get<float>()));
            return reach;
        }
        const std::string asset = Text(lineFields, "shapeAsset");
        if (!asset.empty()) {
            const Json* shape = reader.File(asset, problems);
            const std::string kind = shape ? Text(shape, "shape") : "";
            if (kind == "SQUARE") return 0.7072f;
            if (kind == "RECTANGLE") return 0.5591f;
            if (kind == "INGOT") return 0.9886f;
            return 0.5f;  // circle, ellipse, triangle, star: radius 0.5
        }
    }
    return 0.7072f;  // the renderer's default square of side 1
}

// The frames the line renderer gives its points (its RefreshPosition, roll aside).
inline void ComputeFrames(std::vector<RailPoint>& pts, const std::vector<bool>& manual) {
    auto turnOnto = [](Quaternion r, Vector3 dir) {
        return r * Quaternion::FromToRotation(Vector3::forward, Quaternion::Inverse(r) * dir);
    };
    for (size_t i = 0; i < pts.size(); ++i) {
        RailPoint& pt = pts[i];
        const RailPoint* prev = i > 0 ? &pts[i - 1] : nullptr;
        const RailPoint* next = i + 1 < pts.size() ? &pts[i + 1] : nullptr;
        pt.lenght = prev ? Vector3::Distance(prev->local, pt.local) : 0.0f;
        pt.distance = prev ? prev->distance + pt.lenght : 0.0f;
        if (manual[i]) continue;
        const Vector3 dPrev = prev ? Vector3::Normalize(pt.local - prev->local) : Vector3::zero;
        const Vector3 dNext = next ? Vector3::Normalize(next->local - pt.local) : Vector3::zero;
        if (prev && next) {
            Quaternion r = turnOnto(prev->localRotation, dPrev);
            r = turnOnto(r, Vector3::Normalize(dPrev + dNext));
            pt.localRotation = Quaternion::Normalize(r);
        } else if (next) {
            const Vector3 ahead = next->local - pt.local;
            if (ahead != Vector3::zero) pt.localRotation = Quaternion::LookRotation(ahead);
        } else if (prev) {
            pt.localRotation = Quaternion::Normalize(turnOnto(prev->localRotation, dPrev));
        }
    }
}

inline void ReadRail(TemplateReader& reader, const TemplateNode& node, const Frame& frame,
                     SectionModel& out) {
    const Json* line = node.Component("LineMeshRenderer");
    const Json* ridable = node.Component("RidableLine");
    const std::string where =
        node.file + ": " + (node.jsonPath.empty() ? "/" : node.jsonPath) + " (\"" + node.name + "\")";
    if (!line) {
        out.problems.push_back(where +
                               ": /components/RidableLine: a rail needs a LineMeshRenderer on its object");
        return;
    }
    Rail rail;
    rail.name = node.name;
    rail.file = node.file;
    rail.jsonPath = node.jsonPath;
    rail.frame = frame;
    rail.scale = Number(line, "scale", 1.0f);
    rail.tubeRadius = rail.scale * ShapeReach(reader, line, out.problems);
    rail.trunk = node.Has("Trunk");
    rail.tolerance = Number(ridable, "tolerance", rail.tolerance);
    rail.minEnteringSpeed = Number(ridable, "minEnteringSpeed", rail.minEnteringSpeed);
    rail.maxSpeed = Number(ridable, "maxSpeed", rail.maxSpeed);
    rail.staticFriction = Number(ridable, "staticFriction", rail.staticFriction);
    rail.dragBySpeed = Number(ridable, "dragBySpeed", rail.dragBySpeed);
    rail.dragByDistance = Number(ridable, "dragByDistance", rail.dragByDistance);
    rail.minEjectSpeed = Number(ridable, "minEjectSpeed", rail.minEjectSpeed);
    rail.minAngularVelocityToFlip =
        Number(ridable, "minAngularVelocityToFlip", rail.minAngularVelocityToFlip);
    rail.delayToReEnter = Number(ridable, "delayToReEnter", rail.delayToReEnter);
    rail.enableColliderDistance = Number(ridable, "enableColliderDistance", rail.enableColliderDistance);
    rail.radiusGrow = Number(ridable, "radiusGrow", rail.radiusGrow);
    if (const Json* controller = node.Component("LineSpeedControler")) {
        rail.hasController = true;
        rail.targetSpeed = Number(controller, "targetSpeed", 12.0f);
        rail.acc = Number(controller, "Acc", 5.0f);
        rail.dcc = Number(controller, "Dcc", -5.0f);
    }
    std::vector<bool> manual;
    if (auto ps = line->find("positions"); ps != line->end() && ps->is_array()) {
        for (const Json& p : *ps) {
            RailPoint pt;
            Vector3 v;
            if (p.contains("position") && ReadVector(p["position"], v)) pt.local = v;
            const bool isManual = p.value("manualRotation", false) && p.contains("rotation");
            if (isManual && ReadVector(p["rotation"], v)) pt.localRotation = Quaternion::Euler(v.x, v.y, v.z);
            manual.push_back(isManual);
            rail.points.push_back(pt);
        }
    }
    if (rail.points.size() < 2) {
        out.problems.push_back(where +
                               ": /components/LineMeshRenderer/positions: a rail needs at least 2 points");
        return;
    }
    ComputeFrames(rail.points, manual);
    rail.Place();
    out.rails.push_back(std::move(rail));
}

struct PendingEntry {
    const TemplateNode* node;
    Frame frame;
};

inline void Walk(TemplateReader& reader, const TemplateNode& node, const Frame& parent, int depth,
                 SectionModel& out, std::vector<std::pair<const TemplateNode*, int>>& railNodes,
                 std::vector<PendingEntry>& entries) {
    const Frame frame = parent * Frame{node.position, node.rotation, node.scale};
    if (depth > 0) {
        if (node.Has("StartTag") && depth == 1 && !out.hasStart) {
            out.hasStart = true;
            out.startPos = node.position;
            out.startRot = node.rotation;
        }
        if (node.Has("EndTag") && depth == 1 && !out.hasEnd) {
            out.hasEnd = true;
            out.endPos = node.position;
            out.endRot = node.rotation;
        }
        if (node.Has("WaterTag") && !out.hasWater) {
            out.hasWater = true;
            out.waterPos = frame.position;
        }
        if (node.Has("DrawKnifeWhorlix") || node.Has("DrawKnifePhysics")) {
            out.hasKnife = true;
            out.knifeIsDirectChild = depth == 1;
            out.knifePos = frame.position;
            return;  // the knife's own colliders are not track
        }
        if (node.Has("RidableLine")) {
            railNodes.emplace_back(&node, static_cast<int>(out.rails.size()));
            ReadRail(reader, node, frame, out);
        }
        if (node.Has("LineEnter")) entries.push_back({&node, frame});
        if (const Json* box = node.Component("BoxCollider"); box && !Flag(box, "isTrigger", false)) {
            SolidBox solid;
            solid.name = node.name;
            solid.frame = frame;
            solid.center = VectorOf(box, "center", Vector3::zero);
            solid.size = VectorOf(box, "size", Vector3::one);
            out.solids.push_back(solid);
        }
    }
    for (const TemplateNode& child : node.children)
        Walk(reader, child, frame, depth + 1, out, railNodes, entries);
}

// A reference field written as a path of names from the file's root ("Rails/RailBack"), "." or
// "#id" (ids are not followed: entry volumes name their rail by path).
inline const TemplateNode* Resolve(const TemplateNode& root, const std::string& path) {
    if (path.empty() || path[0] == '#') return nullptr;
    if (path == ".") return &root;
    const TemplateNode* at = &root;
    size_t begin = 0;
    while (at) {
        const size_t slash = path.find('/', begin);
        at = at->Child(path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin));
        if (slash == std::string::npos) break;
        begin = slash + 1;
    }
    return at;
}

}  // namespace detail

// Reads one section template. Problems (missing pieces, rails without points) go into the model.
inline SectionModel ReadSection(TemplateReader& reader, const std::string& resourcePath) {
    SectionModel out;
    out.resourcePath = resourcePath;
    out.file = TemplateReader::DisplayName(resourcePath);
    TemplateNode root;
    if (!reader.Read(resourcePath, root, out.problems)) return out;
    for (const auto& [key, fields] : root.components) {
        const std::string type = key.substr(0, key.find(' '));
        if (type == "Section" || type == "AdvancedSection" || type == "FinishSectionLootBoxes" ||
            type == "BasicFinishSection" || (type.size() > 7 && type.ends_with("Section")))
            out.rootComponent = type;
    }
    std::vector<std::pair<const TemplateNode*, int>> railNodes;
    std::vector<detail::PendingEntry> entries;
    detail::Walk(reader, root, Frame{}, 0, out, railNodes, entries);
    for (const detail::PendingEntry& e : entries) {
        const Json* enter = e.node->Component("LineEnter");
        const Json* capsule = e.node->Component("CapsuleCollider");
        const std::string where = e.node->file + ": " + e.node->jsonPath + " (\"" + e.node->name + "\")";
        const TemplateNode* target = detail::Resolve(root, Text(enter, "ridableLine"));
        int railIndex = -1;
        for (const auto& [node, index] : railNodes)
            if (node == target) railIndex = index;
        if (railIndex < 0) {
            out.problems.push_back(where +
                                   ": /components/LineEnter/ridableLine: names no rail of this section");
            continue;
        }
        if (!capsule) {
            out.problems.push_back(where +
                                   ": /components/LineEnter: the entry volume needs a CapsuleCollider");
            continue;
        }
        EntryVolume v;
        v.name = e.node->name;
        v.rail = railIndex;
        v.tolerance = Number(enter, "tolerance", 0.5f);
        v.minSpeed = Number(enter, "minSpeed", 0.0f);
        const float radius = Number(capsule, "radius", 0.5f);
        const float height = Number(capsule, "height", 2.0f);
        const int direction = static_cast<int>(Number(capsule, "direction", 1.0f));
        const Vector3 axis = direction == 0   ? Vector3::right
                             : direction == 2 ? Vector3::forward
                                              : Vector3::up;
        const Vector3 center = VectorOf(capsule, "center", Vector3::zero);
        const float half = std::max(0.0f, height / 2.0f - radius);
        v.a = e.frame.Point(center - axis * half);
        v.b = e.frame.Point(center + axis * half);
        v.radius = radius * std::max({e.frame.scale.x, e.frame.scale.y, e.frame.scale.z});
        out.entries.push_back(v);
    }
    return out;
}

inline KnifeModel ReadKnife(TemplateReader& reader, const std::string& resourcePath,
                            std::vector<std::string>& problems) {
    KnifeModel knife;
    TemplateNode root;
    if (!reader.Read(resourcePath, root, problems)) return knife;
    const Json* body = root.Component("DrawKnifeWhorlix");
    if (!body) body = root.Component("DrawKnifePhysics");
    knife.jumpSpeed = VectorOf(body, "jumpSpeed", knife.jumpSpeed);
    knife.radiusGrow = Number(body, "radiusGrow", knife.radiusGrow);
    knife.gravity = VectorOf(root.Component("MyGravity"), "gravity", knife.gravity);
    knife.colliderRadius = Number(root.Component("SphereCollider"), "radius", knife.colliderRadius);
    if (const TemplateNode* pivot = root.Child("KnifePivot"))
        knife.pivotRadius = Number(pivot->Component("SphereCollider"), "radius", knife.pivotRadius);
    return knife;
}

}  // namespace content
