/*
 * Builds the vertex, normal, UV and index lists of five basic shapes and hands them to a new Mesh.
 * The quad and cube go through AddQuad; the sphere, plane and cylinder side lay down a grid of
 * vertices first, then walk its cells to emit two triangles per cell. Normals and UVs are matched
 * to vertices by position in the lists, so a vertex pushed without its normal and UV would shift
 * those after it. Segment, ring and cell counts are raised to a workable minimum but have no upper
 * limit.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Appends a quad a-b-c-d given clockwise as seen from its front.
void AddQuad(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector2>& uv, std::vector<int>& t,
             Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    // Taken before the insert, so several quads can share one set of lists: the second face of a
    // cube has base 4 and gets indices 4, 5, 6, 4, 6, 7.
    const int base = static_cast<int>(v.size());
    v.insert(v.end(), {a, b, c, d});
    n.insert(n.end(), {normal, normal, normal, normal});
    // Matches the corner order bottom-left, top-left, top-right, bottom-right. A caller that
    // starts from another corner gets a turned texture even if the winding is still clockwise.
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

std::shared_ptr<Mesh> Primitives::Quad(float width, float height) {
    auto m = Mesh::Create("Quad");
    const float x = width * 0.5f, y = height * 0.5f;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    AddQuad(v, n, uv, t, {-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}, {0, 0, -1});
    m->SetVertices(std::move(v));
    m->SetNormals(n);
    m->SetUVs(std::move(uv));
    m->SetTriangles(t);
    return m;
}

std::shared_ptr<Mesh> Primitives::Cube(float size) {
    auto m = Mesh::Create("Cube");
    const float h = size * 0.5f;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    // Each face seen from outside: bottom-left, top-left, top-right, bottom-right.
    AddQuad(v, n, uv, t, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // front (-z)
    AddQuad(v, n, uv, t, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});       // back (+z)
    AddQuad(v, n, uv, t, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});       // right (+x)
    AddQuad(v, n, uv, t, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left (-x)
    AddQuad(v, n, uv, t, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});       // top (+y)
    AddQuad(v, n, uv, t, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom (-y)
    m->SetVertices(std::move(v));
    m->SetNormals(n);
    m->SetUVs(std::move(uv));
    m->SetTriangles(t);
    return m;
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    auto m = Mesh::Create("Sphere");
    // Two segments would flatten the sphere and one ring would leave nothing but the poles, so
    // smaller, zero or negative counts are raised here.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    // Rows run from the south pole up, and both loops include their end value. The extra column at
    // s == segments repeats the first column's place with u = 1; without it the last strip would
    // squeeze the whole texture backwards into one segment. 24 segments and 16 rings give 25 * 17
    // = 425 vertices.
    for (int r = 0; r <= rings; ++r) {
        const float lat = Mathf::PI * (static_cast<float>(r) / rings - 0.5f);
        for (int s = 0; s <= segments; ++s) {
            const float lon = 2.0f * Mathf::PI * s / segments;
            // Exact poles: cos(+-90 degrees) in floats is not zero, and the pole triangles would
            // get noise normals instead of none.
            const float ring = (r == 0 || r == rings) ? 0.0f : std::cos(lat);
            const float height = r == 0 ? -1.0f : (r == rings ? 1.0f : std::sin(lat));
            Vector3 d(ring * std::sin(lon), height, ring * std::cos(lon));
            // The direction has unit length, so it serves unchanged as the normal and is scaled by
            // the radius for the position.
            v.push_back(d * radius);
            n.push_back(d);
            uv.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Next to a pole, one triangle of the cell has no area: in the bottom row a and d
            // share a point, in the top row b and c do. They are emitted anyway, which keeps six
            // indices per cell.
            int a = r * row + s, b = (r + 1) * row + s, c = (r + 1) * row + s + 1, d = r * row + s + 1;
            // Increasing longitude runs to the left seen from outside, so a -> d -> c (left, then
            // up) is clockwise.
            t.insert(t.end(), {a, d, c, a, c, b});
        }
    m->SetVertices(std::move(v));
    m->SetNormals(n);
    m->SetUVs(std::move(uv));
    m->SetTriangles(t);
    return m;
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float length, int segments, bool caps) {
    auto m = Mesh::Create("Cylinder");
    segments = std::max(3, segments);
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> side, capTris;
    const float z0 = -length * 0.5f, z1 = length * 0.5f;
    // One turn of u covers 2 pi * radius of surface, so v is measured in that same length: radius
    // 0.5 and length 1 end at about 0.318, and a tube longer than its circumference goes past 1.
    // The floor on the radius avoids dividing by zero.
    const float vScale = length / (2.0f * Mathf::PI * std::max(radius, 1e-4f));
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * Mathf::PI * s / segments;
        Vector3 d(std::cos(a), std::sin(a), 0);
        v.push_back(Vector3(d.x * radius, d.y * radius, z0));
        v.push_back(Vector3(d.x * radius, d.y * radius, z1));
        n.push_back(d);
        n.push_back(d);
        const float u = static_cast<float>(s) / segments;
        uv.push_back({u, 0});
        uv.push_back({u, vScale});
    }
    for (int s = 0; s < segments; ++s) {
        // Vertices were pushed in pairs, near end at 2s and far end at 2s + 1, so the first cell
        // has the corners 0, 1, 3, 2.
        int a = 2 * s, b = 2 * s + 1, c = 2 * s + 3, d = 2 * s + 2;
        // Increasing angle runs counter-clockwise seen from +z; from outside, near-to-far then
        // to the previous angle is clockwise.
        side.insert(side.end(), {a, d, c, a, c, b});
    }
    if (caps) {
        for (int end = 0; end < 2; ++end) {
            const float z = end == 0 ? z0 : z1;
            const Vector3 normal(0, 0, end == 0 ? -1.0f : 1.0f);
            // Caps need their own rim vertices, because the side's normals point outwards and
            // sharing them would shade the edge as if rounded. The rim starts at centre + 1; with
            // 24 segments the side takes 50 vertices, so the centres are 50 and 76.
            const int centre = static_cast<int>(v.size());
            v.push_back({0, 0, z});
            n.push_back(normal);
            uv.push_back({0.5f, 0.5f});
            for (int s = 0; s <= segments; ++s) {
                const float a = 2.0f * Mathf::PI * s / segments;
                v.push_back({std::cos(a) * radius, std::sin(a) * radius, z});
                n.push_back(normal);
                uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            }
            for (int s = 0; s < segments; ++s) {
                const int a = centre + 1 + s, b = centre + 2 + s;
                // Increasing angle is counter-clockwise seen from -z, clockwise seen from +z.
                if (end == 0)
                    capTris.insert(capTris.end(), {centre, b, a});
                else
                    capTris.insert(capTris.end(), {centre, a, b});
            }
        }
    }
    m->SetVertices(std::move(v));
    m->SetNormals(n);
    m->SetUVs(std::move(uv));
    // Set before the lists are assigned, so that sub-mesh 1 exists when the caps are written to
    // it.
    m->SetSubMeshCount(caps ? 2 : 1);
    m->SetTriangles(side, 0);
    if (caps) m->SetTriangles(capTris, 1);
    return m;
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, int cells) {
    auto m = Mesh::Create("Plane");
    cells = std::max(1, cells);
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            // Position and UV come from the same fractions, so one texture spans the whole plane
            // whatever the cell count.
            const float fx = static_cast<float>(x) / cells, fz = static_cast<float>(z) / cells;
            v.push_back({(fx - 0.5f) * width, 0, (fz - 0.5f) * depth});
            n.push_back({0, 1, 0});
            uv.push_back({fx, fz});
        }
    const int row = cells + 1;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Going a, b, c steps along +z and then +x, which is clockwise seen from above and
            // matches the upward normal.
            int a = z * row + x, b = (z + 1) * row + x, c = (z + 1) * row + x + 1, d = z * row + x + 1;
            t.insert(t.end(), {a, b, c, a, c, d});
        }
    m->SetVertices(std::move(v));
    m->SetNormals(n);
    m->SetUVs(std::move(uv));
    m->SetTriangles(t);
    return m;
}

}  // namespace engine
