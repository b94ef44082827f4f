#pragma once
// Meshes from Wavefront OBJ text, the format authored static meshes (scenery, coins) are kept in
// as plain text in the repository.
//
// Read: v, vt, vn and f (triangles, quads and larger convex faces as fans; 1-based or negative
// indices; v, v/t, v//n, v/t/n). Each `usemtl` name opens a sub-mesh, numbered in the order
// the names first appear (faces before any usemtl go to sub-mesh 0). A vertex is made per
// distinct (position, uv, normal) triple, so the file's own seams stay hard. Normals missing
// from the file are recomputed from the triangles. Other statements are ignored.
//
// OBJ files come from right-handed tools (counter-clockwise front faces); fromRightHanded
// mirrors z (positions and normals) and reverses each face's corner order, so the faces read
// clockwise from the front as our left-handed world wants. Without it the file is taken as
// already left-handed and clockwise. Malformed files give nullptr and an error naming the line.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class MeshImport {
public:
    static std::shared_ptr<Mesh> FromObj(const std::string& text, const std::string& name,
                                         bool fromRightHanded = true,
                                         std::vector<std::string>* subMeshNames = nullptr);
    static std::shared_ptr<Mesh> LoadObj(const std::string& path, bool fromRightHanded = true,
                                         std::vector<std::string>* subMeshNames = nullptr);
};

}  // namespace engine
