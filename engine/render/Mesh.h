#pragma once
// Triangles with a colour and a texture coordinate per vertex, for what is not a rect: baked particles
// and trails. A dynamic mesh is refilled every frame; Clear keeps its storage, so refilling it with no
// more vertices than before allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh {
public:
    explicit Mesh(bool dynamic = false) : dynamic_(dynamic) {}

    bool IsDynamic() const { return dynamic_; }
    void MarkDynamic() { dynamic_ = true; }
    // Empties the mesh, keeping its storage.
    void Clear() {
        vertices_.clear();
        colors_.clear();
        uvs_.clear();
        indices_.clear();
    }

    size_t VertexCount() const { return vertices_.size(); }
    size_t IndexCount() const { return indices_.size(); }
    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<Color>& Colors() const { return colors_; }
    const std::vector<Vec2>& Uvs() const { return uvs_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }

    // Copies the positions into `out` (replacing what it held).
    void GetVertices(std::vector<Vec3>& out) const { out.assign(vertices_.begin(), vertices_.end()); }
    // Replaces the positions; the count must match the other vertex data.
    void SetVertices(const std::vector<Vec3>& positions) {
        vertices_.assign(positions.begin(), positions.end());
    }

    // Appends a vertex and returns its index.
    uint32_t AddVertex(Vec3 position, Color color, Vec2 uv) {
        vertices_.push_back(position);
        colors_.push_back(color);
        uvs_.push_back(uv);
        return static_cast<uint32_t>(vertices_.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Makes room for this many vertices and indices up front.
    void Reserve(size_t vertices, size_t indices) {
        vertices_.reserve(vertices);
        colors_.reserve(vertices);
        uvs_.reserve(vertices);
        indices_.reserve(indices);
    }

private:
    bool dynamic_ = false;
    std::vector<Vec3> vertices_;
    std::vector<Color> colors_;
    std::vector<Vec2> uvs_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
