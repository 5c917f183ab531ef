#include "engine/physics/ShapeMesh.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

void ShapeMesh::Box(const glm::vec3& h, std::vector<glm::vec3>& verts, std::vector<int>& tris) {
    // For each face: normal n and tangents u, v with cross(u, v) = n.
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const glm::vec3 faces[6][3] = {{x, y, z}, {-x, z, y}, {y, z, x}, {-y, x, z}, {z, x, y}, {-z, y, x}};
    for (const auto& f : faces) {
        const glm::vec3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
        const int base = static_cast<int>(verts.size());
        verts.push_back(c - u - v);
        verts.push_back(c + u - v);
        verts.push_back(c + u + v);
        verts.push_back(c - u + v);
        for (int i : {0, 1, 2, 0, 2, 3}) tris.push_back(base + i);
    }
}

void ShapeMesh::Capsule(float r, float halfCyl, int axis, std::vector<glm::vec3>& verts, std::vector<int>& tris) {
    constexpr int kRings = 4;     // per hemisphere
    constexpr int kSegments = 12;
    const int base = static_cast<int>(verts.size());
    // Rings from the top pole to the bottom one; the equator is doubled so the cylinder joins them.
    std::vector<std::pair<float, float>> rings;  // (polar angle, vertical offset)
    for (int i = 0; i <= kRings; ++i) rings.push_back({glm::half_pi<float>() * i / kRings, halfCyl});
    for (int i = 0; i <= kRings; ++i) rings.push_back({glm::half_pi<float>() * (1.0f + float(i) / kRings), -halfCyl});
    for (auto [theta, off] : rings)
        for (int j = 0; j < kSegments; ++j) {
            const float phi = glm::two_pi<float>() * j / kSegments;
            glm::vec3 p(r * std::sin(theta) * std::cos(phi), r * std::cos(theta) + off, r * std::sin(theta) * std::sin(phi));
            if (axis == 0) p = glm::vec3(p.y, -p.x, p.z);
            else if (axis == 2) p = glm::vec3(p.x, -p.z, p.y);
            verts.push_back(p);
        }
    const int n = static_cast<int>(rings.size());
    for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j < kSegments; ++j) {
            const int a = base + i * kSegments + j, b = base + i * kSegments + (j + 1) % kSegments;
            const int c = a + kSegments, d = b + kSegments;
            // (i,j), (i+1,j+1), (i+1,j) and (i,j), (i,j+1), (i+1,j+1); pole rings give one triangle.
            if (i != n - 2) tris.insert(tris.end(), {a, d, c});
            if (i != 0) tris.insert(tris.end(), {a, b, d});
        }
}

}  // namespace engine
