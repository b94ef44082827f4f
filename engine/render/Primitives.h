#pragma once
// Meshes built in code: the shapes tests, the demo and placeholder content need. Every shape is
// centred on its origin, faces clockwise from outside (front faces), with normals, UVs (0..1)
// and bounds set.
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
public:
    // A quad in the XY plane facing -z (towards a default camera behind it), width x height.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // A cube with split faces (hard edges): 24 vertices, 12 triangles.
    static std::shared_ptr<Mesh> Cube(float size = 1.0f);
    // A sphere of latitude/longitude bands, shared vertices (smooth).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // A tube along +z of the given length: smooth side; caps on their own sub-mesh when `caps`
    // (sub-mesh 0 side, 1 caps). UV u goes around, v along the length (in units of the radius
    // times 2 pi per u, so a texture keeps its aspect).
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float length = 1.0f, int segments = 24,
                                          bool caps = true);
    // A horizontal plane in XZ facing up, width x depth, subdivided.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int cells = 1);
};

}  // namespace engine
