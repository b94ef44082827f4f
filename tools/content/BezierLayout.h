#pragma once
// BezierLayout: lays a rail (or a trunk) out along a Bezier curve. An object that carries a
// BezierCurve (its control points, in the object's local space) and a LineMeshRenderer gets its
// renderer's points rewritten: points every `spacing` units of arc length from the first control
// point to the last, the last one exactly on the last control point. The curve is the same one
// the game's BezierCurve evaluates (repeated interpolation between neighbouring points).
//
// Only the file's own objects are laid out (a placed template is laid out in its own file);
// every other field of the object is kept.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/content/TemplateTree.h"

namespace content {

inline Vector3 BezierPoint(std::vector<Vector3> points, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    while (points.size() > 1) {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            points[i] = Vector3::Lerp(points[i], points[i + 1], t);
        points.pop_back();
    }
    return points.empty() ? Vector3::zero : points.front();
}

// Points every `spacing` units along the curve (at least two: both ends).
inline std::vector<Vector3> LayOut(const std::vector<Vector3>& controls, float spacing) {
    constexpr int kSamples = 2048;
    std::vector<Vector3> samples(kSamples + 1);
    std::vector<float> arc(kSamples + 1, 0.0f);
    for (int i = 0; i <= kSamples; ++i) {
        samples[static_cast<size_t>(i)] = BezierPoint(controls, static_cast<float>(i) / kSamples);
        if (i > 0)
            arc[static_cast<size_t>(i)] =
                arc[static_cast<size_t>(i - 1)] +
                Vector3::Distance(samples[static_cast<size_t>(i - 1)], samples[static_cast<size_t>(i)]);
    }
    const float total = arc.back();
    const int pieces = std::max(1, static_cast<int>(std::lround(total / std::max(spacing, 0.01f))));
    std::vector<Vector3> out;
    size_t j = 0;
    for (int k = 0; k <= pieces; ++k) {
        const float want = total * static_cast<float>(k) / static_cast<float>(pieces);
        while (j + 1 < arc.size() && arc[j + 1] < want)
            ++j;
        if (j + 1 >= arc.size()) {
            out.push_back(samples.back());
            continue;
        }
        const float span = arc[j + 1] - arc[j];
        const float f = span > 0.0f ? (want - arc[j]) / span : 0.0f;
        out.push_back(Vector3::Lerp(samples[j], samples[j + 1], f));
    }
    out.front() = controls.front();
    out.back() = controls.back();
    return out;
}

inline float Round4(float v) {
    return std::round(v * 10000.0f) / 10000.0f;
}

// Rewrites, inside one template file's JSON, every object with a BezierCurve and a
// LineMeshRenderer. Returns the names of the objects laid out.
inline std::vector<std::string> LayOutFile(Json& file, float spacing) {
    std::vector<std::string> done;
    std::function<void(Json&)> visit = [&](Json& node) {
        if (!node.is_object()) return;
        if (node.contains("components") && node["components"].is_object() && !node.contains("template")) {
            Json& comps = node["components"];
            if (comps.contains("BezierCurve") && comps.contains("LineMeshRenderer")) {
                std::vector<Vector3> controls;
                for (const Json& p : comps["BezierCurve"].value("bezierPositions", Json::array())) {
                    Vector3 v;
                    if (ReadVector(p, v)) controls.push_back(v);
                }
                if (controls.size() >= 2) {
                    Json positions = Json::array();
                    for (const Vector3& p : LayOut(controls, spacing))
                        positions.push_back({{"position", {Round4(p.x), Round4(p.y), Round4(p.z)}}});
                    comps["LineMeshRenderer"]["positions"] = positions;
                    done.push_back(node.value("name", std::string("GameObject")));
                }
            }
        }
        if (node.contains("children") && node["children"].is_array())
            for (Json& child : node["children"])
                visit(child);
    };
    visit(file);
    return done;
}

}  // namespace content
