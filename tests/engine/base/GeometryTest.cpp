/*
 * Checks rectangle overlap, the composing and inverting of affine transforms, and the test for
 * similarity, using small values that can be worked out by hand. Results of rotations are compared
 * within a tolerance because they are rounded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"

namespace engine {
namespace {

TEST(Geometry, OverlapNeedsSharedArea) {
    struct Case {
        Rect a, b;
        bool overlap;
    };
    // In the last row the first rectangle spans -3 to 1 on both axes, so a 1 by 1 corner is
    // shared.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {{0, 0, 10, 10}, {10, 0, 10, 10}, false},  // touching edges
        {{0, 0, 10, 10}, {2, 2, 1, 1}, true},      // contained
        {{0, 0, 0, 0}, {-5, -5, 10, 10}, false},   // the empty rectangle overlaps nothing
        {{0, 0, 10, 10}, {0, 20, 10, 10}, false},
        {{-3, -3, 4, 4}, {0, 0, 10, 10}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersectsRect(c.b), c.overlap);
        // Overlap must not depend on which rectangle is asked.
        EXPECT_EQ(c.b.intersectsRect(c.a), c.overlap);
    }
}

TEST(Geometry, TransformsComposeAndInvert) {
    const AffineTransform t = AffineTransform::scaling(2, 3)
                                  .followedBy(AffineTransform::rotation(0.5f))
                                  .followedBy(AffineTransform::translation(7, -4));
    const Vec2 p{1.5f, -2.0f};
    // Scaling, rotation and translation do not commute, so the inverse has to undo them in reverse
    // order to return to p.
    const Vec2 back = t.inverted().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-5f);
    EXPECT_NEAR(back.y, p.y, 1e-5f);

    // A positive quarter turn takes the x axis to the y axis, which fixes the direction of
    // rotation.
    const Vec2 turned = AffineTransform::rotation(static_cast<float>(M_PI / 2)).apply({1, 0});
    EXPECT_NEAR(turned.x, 0, 1e-6f);
    EXPECT_NEAR(turned.y, 1, 1e-6f);
}

TEST(Geometry, SimilarityDetection) {
    EXPECT_TRUE(
        AffineTransform::rotation(0.3f).followedBy(AffineTransform::scaling(2, 2)).isSimilarity());
    EXPECT_FALSE(AffineTransform::scaling(2, 1).isSimilarity());
    EXPECT_FALSE(AffineTransform::scaling(-1, 1).isSimilarity());  // mirrored
}

}  // namespace
}  // namespace engine
