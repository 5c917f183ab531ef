/*
 * Generates the vertices and triangle indices of the built-in shapes in code. Flat faces are put
 * together by AddQuad, while the sphere, capsule and cylinder walk around the y axis and repeat
 * the vertices at the seam. The first Get builds the whole set through Build, and later calls hand
 * out the same stored data. LocalBounds doesn't read that data: its sizes are written by hand and
 * have to follow a change to a shape.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <mutex>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Corners run around the edge in order, counter-clockwise seen from the side `n` points to, and
// are split along a-c into the triangles (a, b, c) and (a, c, d).
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    // Taken before the push, since indices count from the mesh's first vertex: a second quad
    // starts at 4.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const auto& p : {a, b, c, d}) m.vertices.push_back({p, n});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Each face has four vertices of its own, 24 in all, because a shared corner could hold only one
// normal.
MeshData Cube() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

// Latitude-longitude sphere of radius 0.5; `stretch` pulls the two hemispheres apart along y
// (a capsule), the equator ring then appearing once per hemisphere.
MeshData Sphere(float stretch) {
    MeshData m;
    const int slices = 24, stacks = 16;
    const float pi = glm::pi<float>();
    std::vector<std::pair<float, float>> rings;  // polar angle, y offset
    for (int i = 0; i <= stacks; ++i) {
        const float phi = pi * static_cast<float>(i) / static_cast<float>(stacks);
        // A capsule gets the equator ring twice with the same normals, at y +stretch and -stretch;
        // the strip joining the two becomes its straight wall. That makes 18 rings instead of 17.
        if (stretch > 0.0f && i == stacks / 2) {
            rings.push_back({phi, stretch});
            rings.push_back({phi, -stretch});
        } else {
            rings.push_back({phi, i < stacks / 2 ? stretch : -stretch});
        }
    }
    // The last vertex of a ring lies on the first one, so the faces can use s + 1 with no
    // wrap-around.
    const int ringVerts = slices + 1;
    for (const auto& [phi, offset] : rings) {
        for (int s = 0; s <= slices; ++s) {
            const float theta = 2.0f * pi * static_cast<float>(s) / static_cast<float>(slices);
            const glm::vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            m.vertices.push_back({n * 0.5f + glm::vec3(0.0f, offset, 0.0f), n});
        }
    }
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < slices; ++s) {
            const std::uint32_t a = r * ringVerts + s, b = a + ringVerts;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return m;
}

MeshData Cylinder() {
    MeshData m;
    const int slices = 24;
    const float pi = glm::pi<float>();
    // Bottom and top vertices alternate, so slice s starts at index 2s.
    for (int s = 0; s <= slices; ++s) {
        const float theta = 2.0f * pi * static_cast<float>(s) / static_cast<float>(slices);
        const glm::vec3 n{std::cos(theta), 0.0f, std::sin(theta)};
        m.vertices.push_back({n * 0.5f + glm::vec3(0, -1, 0), n});
        m.vertices.push_back({n * 0.5f + glm::vec3(0, 1, 0), n});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
        const std::uint32_t a = s * 2;
        m.indices.insert(m.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    // The caps need rim vertices of their own: the wall's normals point outwards, the caps' along
    // y.
    for (float y : {-1.0f, 1.0f}) {
        const glm::vec3 n{0.0f, y, 0.0f};
        const auto centre = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({glm::vec3(0, y, 0), n});
        for (int s = 0; s <= slices; ++s) {
            const float theta = 2.0f * pi * static_cast<float>(s) / static_cast<float>(slices);
            m.vertices.push_back({glm::vec3(std::cos(theta) * 0.5f, y, std::sin(theta) * 0.5f), n});
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s)
            m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
    return m;
}

MeshData Plane() {
    MeshData m;
    AddQuad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    return m;
}

MeshData Quad() {
    MeshData m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return m;
}

MeshData Build(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return Cube();
        case PrimitiveType::Sphere: return Sphere(0.0f);
        case PrimitiveType::Capsule: return Sphere(0.5f);
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Quad: return Quad();
    }
    return Cube();
}

}  // namespace

const MeshData& PrimitiveMesh::Get(PrimitiveType type) {
    static std::array<MeshData, kPrimitiveTypeCount> meshes;
    static std::once_flag once;
    // Threads that arrive together wait for a single build; the array never changes afterwards, so
    // returned references stay valid.
    std::call_once(once, [] {
        for (int i = 0; i < kPrimitiveTypeCount; ++i) meshes[i] = Build(static_cast<PrimitiveType>(i));
    });
    return meshes[static_cast<int>(type)];
}

Bounds PrimitiveMesh::LocalBounds(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return Bounds({0, 0, 0}, {1, 1, 1});
        case PrimitiveType::Sphere: return Bounds({0, 0, 0}, {1, 1, 1});
        // Two hemispheres of radius 0.5, each moved by 0.5, reach from -1 to 1, hence 2 high.
        case PrimitiveType::Capsule: return Bounds({0, 0, 0}, {1, 2, 1});
        case PrimitiveType::Cylinder: return Bounds({0, 0, 0}, {1, 2, 1});
        case PrimitiveType::Plane: return Bounds({0, 0, 0}, {10, 0, 10});
        case PrimitiveType::Quad: return Bounds({0, 0, 0}, {1, 1, 0});
    }
    return Bounds({0, 0, 0}, {1, 1, 1});
}

}  // namespace engine
