/*
 * Turns OBJ text into a Mesh in one pass over its lines. LoadObj reads a file and hands its text
 * to FromObj, which gathers positions, UVs and normals into pools; ParseCorner resolves each face
 * corner to indices into them. A corner is checked against the pools as they stand, so the data a
 * face uses must come before it. The mesh is created only after the last line, so a bad line
 * yields null, not a partial mesh.
 */
#include "engine/render/MeshImport.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Parses "v", "v/t", "v//n" or "v/t/n" into 0-based indices (-1 when absent).
bool ParseCorner(const std::string& token, int counts[3], int out[3]) {
    out[0] = out[1] = out[2] = -1;
    size_t start = 0;
    // The bound includes token.size() so that a trailing slash, as in "1/", still gives a last,
    // empty field.
    for (int part = 0; part < 3 && start <= token.size(); ++part) {
        size_t slash = token.find('/', start);
        std::string field =
            token.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!field.empty()) {
            char* end = nullptr;
            long v = std::strtol(field.c_str(), &end, 10);
            if (*end != '\0' || v == 0) return false;
            // Negative indices count back from the newest entry: with 5 positions read so far, -1
            // gives 4 and -5 gives 0, while -6 gives -1 and is refused below.
            long index = v > 0 ? v - 1 : counts[part] + v;
            if (index < 0 || index >= counts[part]) return false;
            out[part] = static_cast<int>(index);
        } else if (part == 0) {
            return false;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

std::shared_ptr<Mesh> MeshImport::FromObj(const std::string& text, const std::string& name,
                                          bool fromRightHanded, std::vector<std::string>* subMeshNames) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<Vector3> outPos, outNormal;
    std::vector<Vector2> outUv;
    std::vector<std::vector<int>> subMeshes(1);
    std::vector<std::string> names;
    // Maps a (position, uv, normal) index triple to its output vertex, so corners that repeat a
    // triple share one vertex.
    std::map<std::tuple<int, int, int>, int> corners;
    bool anyNormals = false;
    size_t current = 0;
    bool usedDefault = false;

    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string line;
    int lineNumber = 0;
    // Captures by reference, so the message carries the number of the line being read when it is
    // called.
    auto fail = [&](const char* what) {
        Log::Error("Mesh '", name, "' line ", lineNumber, ": ", what);
        return nullptr;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream ls(line);
        // The classic locale makes '.' the decimal point whatever global locale the program runs
        // under.
        ls.imbue(std::locale::classic());
        std::string tag;
        if (!(ls >> tag) || tag[0] == '#') continue;
        if (tag == "v" || tag == "vn") {
            Vector3 p;
            if (!(ls >> p.x >> p.y >> p.z)) return fail("expected three numbers");
            if (fromRightHanded) p.z = -p.z;
            (tag == "v" ? positions : normals).push_back(p);
        } else if (tag == "vt") {
            Vector2 t;
            if (!(ls >> t.x >> t.y)) return fail("expected two numbers");
            uvs.push_back(t);
        } else if (tag == "usemtl") {
            std::string material;
            ls >> material;
            // A name seen before leads back to its sub-mesh, so faces of one material scattered
            // through the text end up together.
            size_t found = names.size();
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == material) found = i;
            if (found == names.size()) {
                // The first name takes over sub-mesh 0 unless faces already went there.
                if (names.empty() && !usedDefault) {
                    names.push_back(material);
                    found = 0;
                } else {
                    // Faces already went to sub-mesh 0 without a name, so it gets an empty one to
                    // keep names and subMeshes the same length. Faces followed by "usemtl a" give
                    // names {"", "a"}, and current becomes 1.
                    if (names.empty()) names.push_back("");
                    names.push_back(material);
                    subMeshes.emplace_back();
                    found = names.size() - 1;
                }
            }
            current = found;
        } else if (tag == "f") {
            int counts[3] = {static_cast<int>(positions.size()), static_cast<int>(uvs.size()),
                             static_cast<int>(normals.size())};
            std::vector<int> face;
            std::string token;
            while (ls >> token) {
                int idx[3];
                if (!ParseCorner(token, counts, idx)) return fail("bad face corner");
                auto key = std::make_tuple(idx[0], idx[1], idx[2]);
                auto it = corners.find(key);
                if (it == corners.end()) {
                    it = corners.emplace(key, static_cast<int>(outPos.size())).first;
                    outPos.push_back(positions[static_cast<size_t>(idx[0])]);
                    // Absent UVs and normals are filled with zeros, so the three output lists stay
                    // the same length and one index serves them all.
                    outUv.push_back(idx[1] >= 0 ? uvs[static_cast<size_t>(idx[1])] : Vector2());
                    outNormal.push_back(idx[2] >= 0 ? normals[static_cast<size_t>(idx[2])] : Vector3::zero);
                    anyNormals = anyNormals || idx[2] >= 0;
                }
                face.push_back(it->second);
            }
            if (face.size() < 3) return fail("a face needs three corners");
            if (names.empty()) usedDefault = true;
            // Mirroring z leaves a face's corners where a mirrored viewer sees them, so its
            // counter-clockwise order must be reversed to read clockwise.
            for (size_t k = 1; k + 1 < face.size(); ++k) {
                // Each triangle of the fan starts at the first corner: a quad 0 1 2 3 gives 0 2 1
                // and 0 3 2 when mirrored, 0 1 2 and 0 2 3 otherwise.
                if (fromRightHanded)
                    subMeshes[current].insert(subMeshes[current].end(), {face[0], face[k + 1], face[k]});
                else
                    subMeshes[current].insert(subMeshes[current].end(), {face[0], face[k], face[k + 1]});
            }
        }
    }
    auto mesh = Mesh::Create(name);
    // Vertices and the sub-mesh count go in before the triangles, because SetTriangles refuses
    // indices not below vertexCount() and sub-meshes that do not exist.
    mesh->SetVertices(std::move(outPos));
    mesh->SetUVs(std::move(outUv));
    mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
    for (size_t s = 0; s < subMeshes.size(); ++s)
        mesh->SetTriangles(subMeshes[s], static_cast<int>(s), false);
    // Computed once here, since the loop above passes false to skip it for each sub-mesh.
    mesh->RecalculateBounds();
    if (anyNormals)
        mesh->SetNormals(outNormal);
    else
        mesh->RecalculateNormals();
    // The caller gets one name per sub-mesh, a single empty one when the text has no usemtl.
    if (subMeshNames) *subMeshNames = names.empty() ? std::vector<std::string>{""} : names;
    return mesh;
}

std::shared_ptr<Mesh> MeshImport::LoadObj(const std::string& path, bool fromRightHanded,
                                          std::vector<std::string>* subMeshNames) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("Mesh file not found: ", path);
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // "a/b/tree.obj" gives "tree". Without a slash, npos + 1 wraps to 0 and the whole path is
    // kept.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    return FromObj(buffer.str(), name, fromRightHanded, subMeshNames);
}

}  // namespace engine
