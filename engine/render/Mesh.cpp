#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(const std::string& name) {
    auto m = std::make_shared<Mesh>();
    m->SetName(name);
    return m;
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    auto m = Create(name());
    m->vertices_ = vertices_;
    m->normals_ = normals_;
    m->uv_ = uv_;
    m->colors_ = colors_;
    m->subMeshes_ = subMeshes_;
    m->bounds_ = bounds_;
    m->dynamic_ = dynamic_;
    return m;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    ++vertexVersion_;
    ++indexVersion_;
}

void Mesh::SetVertices(const std::vector<Vector3>& v) {
    vertices_ = v;
    ++vertexVersion_;
}

void Mesh::SetVertices(std::vector<Vector3>&& v) {
    vertices_ = std::move(v);
    ++vertexVersion_;
}

void Mesh::SetNormals(const std::vector<Vector3>& n) {
    normals_ = n;
    ++vertexVersion_;
}

void Mesh::SetUVs(const std::vector<Vector2>& uv) {
    uv_ = uv;
    ++vertexVersion_;
}

void Mesh::SetUVs(std::vector<Vector2>&& uv) {
    uv_ = std::move(uv);
    ++vertexVersion_;
}

void Mesh::SetColors(const std::vector<Color32>& c) {
    colors_ = c;
    ++vertexVersion_;
}

void Mesh::SetColors(const std::vector<Color>& c) {
    colors_.resize(c.size());
    for (size_t i = 0; i < c.size(); ++i)
        colors_[i] = Color32(c[i]);
    ++vertexVersion_;
}

void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<size_t>(std::max(1, count)));
    ++indexVersion_;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<int> empty;
    if (subMesh < 0 || subMesh >= subMeshCount()) return empty;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

bool Mesh::ValidIndices(const std::vector<int>& indices, int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh '", name(), "': sub-mesh ", subMesh, " out of range (", subMeshCount(),
                   " sub-meshes)");
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '", name(), "': triangle index count ", indices.size(), " is not a multiple of 3");
        return false;
    }
    const int n = vertexCount();
    for (int i : indices) {
        if (i < 0 || i >= n) {
            Log::Error("Mesh '", name(), "': triangle index ", i, " is outside the ", n, " vertices");
            return false;
        }
    }
    return true;
}

void Mesh::SetTriangles(const std::vector<int>& indices, int subMesh, bool calculateBounds) {
    if (!ValidIndices(indices, subMesh)) return;
    subMeshes_[static_cast<size_t>(subMesh)] = indices;
    ++indexVersion_;
    if (calculateBounds) RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<int>&& indices, int subMesh, bool calculateBounds) {
    if (!ValidIndices(indices, subMesh)) return;
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    ++indexVersion_;
    if (calculateBounds) RecalculateBounds();
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (auto& s : subMeshes_)
        all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::SetTriangles(const std::vector<int>& indices) {
    if (subMeshes_.size() != 1) SetSubMeshCount(1);
    SetTriangles(indices, 0);
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::zero);
    for (auto& tris : subMeshes_) {
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const size_t a = static_cast<size_t>(tris[t]), b = static_cast<size_t>(tris[t + 1]),
                         c = static_cast<size_t>(tris[t + 2]);
            if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
            // The cross product's length is twice the area: summing it unnormalized is the
            // area weighting.
            Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals_[a] += n;
            normals_[b] += n;
            normals_[c] += n;
        }
    }
    // Not Vector3::normalized(): its 1e-5 cut-off would zero the normals of small triangles
    // (a 2 mm knife-ring facet has a cross product of about 1e-6).
    for (auto& n : normals_) {
        float len = n.magnitude();
        n = len > 1e-30f ? n / len : Vector3::zero;
    }
    ++vertexVersion_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::OnResourceDestroyed() {
    Clear();
    vertices_.shrink_to_fit();
    subMeshes_.shrink_to_fit();
}

}  // namespace engine
