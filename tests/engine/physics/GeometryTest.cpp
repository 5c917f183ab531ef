#include "PhysicsScene.h"

using namespace engine;
using physics_test::PhysicsScene;

// The navmesh is built from these triangles: they must face outwards and leave out what moves.
TEST_F(PhysicsScene, StaticGeometryFacesOutwardAndSkipsMovingAndTriggerColliders) {
    auto* box = Box("Box", {0, 0, 0}, {2, 1, 3});
    box->transform()->SetEulerAngles({0, 30, 0});
    Ball("Ball", {5, 0, 0}, 1.0f);
    auto* pill = GameObject::Create("Pill");
    pill->transform()->SetPosition({-5, 0, 0});
    auto* cap = pill->AddComponent<CapsuleCollider>();
    cap->SetDirection(2);
    cap->SetCenter({0, 1, 0});
    auto* kinematic = Box("Kinematic", {0, 0, 8}, {1, 1, 1});
    kinematic->AddComponent<Rigidbody>()->SetKinematic(true);
    Box("Zone", {0, 5, 0}, {1, 1, 1}, 0, true);
    Ball("Dynamic", {0, 10, 0}, 0.5f, true);
    GameObject::Create("Hero")->AddComponent<CharacterController>();
    Box("OtherLayer", {0, 20, 0}, {1, 1, 1}, 9);

    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    world->CollectStaticGeometry(~LayerMask::Of(9), verts, tris);
    ASSERT_EQ(tris.size() % 3, 0u);
    float minY = 1e9f, maxY = -1e9f;
    for (const auto& v : verts) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_NEAR(maxY, 1.5f, 1e-3f);  // the pill's top (it lies along z); nothing from the zone, the bodies or layer 9
    EXPECT_NEAR(minY, -1.0f, 1e-3f);
    // Each primitive is convex, so every face points away from its own centre.
    const glm::vec3 centres[] = {{0, 0, 0}, {5, 0, 0}, {-5, 1, 0}, {0, 0, 8}};
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const glm::vec3 a = verts[tris[i]], b = verts[tris[i + 1]], c = verts[tris[i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-6f) continue;
        const glm::vec3 mid = (a + b + c) / 3.0f;
        glm::vec3 centre = centres[0];
        for (const auto& k : centres)
            if (glm::distance(mid, k) < glm::distance(mid, centre)) centre = k;
        EXPECT_GT(glm::dot(n, mid - centre), 0.0f) << "triangle " << i / 3;
    }
    // The box's top is two triangles at y = 0.5, turned with the box.
    int top = 0;
    for (std::size_t i = 0; i < 36 && i < tris.size(); i += 3) {
        const glm::vec3 n = glm::normalize(glm::cross(verts[tris[i + 1]] - verts[tris[i]], verts[tris[i + 2]] - verts[tris[i]]));
        if (n.y > 0.99f) {
            ++top;
            EXPECT_NEAR(verts[tris[i]].y, 0.5f, 1e-4f);
        }
    }
    EXPECT_EQ(top, 2);

    std::vector<DebugLine> lines;
    world->CollectDebugLines(lines);
    EXPECT_FALSE(lines.empty());
}
