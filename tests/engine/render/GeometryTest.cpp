/*
 * These tests check the shapes behind culling without a runtime or a scene: primitive meshes
 * against their stated bounds, boxes under a transform, and a frustum taken from a projection
 * matrix. The parts build on each other, since a box that is too small or a misplaced plane would
 * hide things that are in view.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Frustum.h"
#include "engine/render/PrimitiveMesh.h"

using namespace engine;

namespace {

TEST(PrimitiveMesh, EveryShapeFillsItsBoundsWithUnitNormalsAndValidIndices) {
    // Walking the enum by number brings a newly added shape under the same checks, as long as
    // kPrimitiveTypeCount grows with it.
    for (int i = 0; i < kPrimitiveTypeCount; ++i) {
        const auto type = static_cast<PrimitiveType>(i);
        SCOPED_TRACE(i);
        const MeshData& m = PrimitiveMesh::Get(type);
        ASSERT_FALSE(m.vertices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // The limits start inverted so that the first vertex replaces both of them.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        for (auto idx : m.indices) ASSERT_LT(idx, m.vertices.size());
        const Bounds b = PrimitiveMesh::LocalBounds(type);
        for (int a = 0; a < 3; ++a) {
            // Near equality in both directions means the bounds must be tight, not merely large
            // enough.
            EXPECT_NEAR(lo[a], b.min()[a], 1e-4f);
            EXPECT_NEAR(hi[a], b.max()[a], 1e-4f);
        }
    }
}

TEST(Bounds, TransformedBoxCoversTheTurnedShape) {
    const Bounds unit({0, 0, 0}, {1, 1, 1});
    // The matrix product turns the box first and then moves it. A unit box at 45 degrees reaches
    // 0.5 * (cos 45° + sin 45°) = 0.707 in x and z, while y keeps its 0.5.
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1), {5, 0, 0}), glm::radians(45.0f), {0, 1, 0});
    const Bounds b = unit.Transformed(m);
    EXPECT_NEAR(b.center.x, 5.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f) / 2, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, std::sqrt(2.0f) / 2, 1e-5f);

    Bounds grow({0, 0, 0}, {0, 0, 0});
    // The box grows from a point to x 0..2 and y -1..0, with no thickness in z. Contains must
    // therefore count points lying on a face as inside.
    grow.Encapsulate({2, -1, 0});
    EXPECT_TRUE(grow.Contains({1, -0.5f, 0}));
    EXPECT_FALSE(grow.Contains({1, 0.5f, 0}));
}

TEST(Frustum, KeepsWhatTheCameraCanSee) {
    // There is no view matrix, so the eye sits at the origin looking along +z.
    const glm::mat4 vp = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f);
    const Frustum f(vp);
    // The sizes are full edge lengths. The cube at z = 100.4 starts at 99.9, just before the far
    // plane at 100, and the one around the eye reaches 0.5, past the near plane at 0.3. At z = 10
    // the view is about 10.3 wide to each side, so a cube at x = 30 is well outside.
    struct Case {
        glm::vec3 centre;
        float size;
        bool inside;
    } cases[] = {
        {{0, 0, 10}, 1, true},     {{0, 0, -10}, 1, false},  {{0, 0, 150}, 1, false},
        {{0, 0, 100.4f}, 1, true},  // straddles the far plane
        {{30, 0, 10}, 1, false},   {{0, 30, 10}, 1, false},  {{0, 0, 0}, 1, true},  // around the eye
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.Intersects(Bounds(c.centre, glm::vec3(c.size))), c.inside)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z;
    EXPECT_TRUE(f.Contains({0, 0, 1}));
    EXPECT_FALSE(f.Contains({0, 0, 0.1f}));
}

}  // namespace
