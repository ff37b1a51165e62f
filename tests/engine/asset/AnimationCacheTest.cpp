/*
 * Follows named animations through the shared cache: adding, replacing under the same name,
 * ignoring null and removing. A RefPtr taken beforehand shows that removal ends the cache's hold
 * on an animation, not the animation itself.
 */
#include "engine/asset/AnimationCache.h"

#include <gtest/gtest.h>

#include "tests/engine/asset/AssetFixture.h"

namespace {

using engine::Animation;
using engine::AnimationCache;
using engine::SpriteFrame;

TEST(AnimationCacheTest, AnimationsByNameOutliveTheirRemoval) {
    auto backend = engine::SdlRenderBackend::createHeadless(8, 8);
    ASSERT_NE(backend, nullptr);
    const auto texture =
        enginetest::makeTexture(*backend, 4, 4, [](int, int) { return engine::Color4B{}; });
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture.get());
    EXPECT_EQ(frame->originalSize(), (engine::Size{4, 4}));

    // A frame that was not found is left out rather than shown as nothing.
    Animation* explosion = Animation::create({frame, nullptr, frame}, 0.1f, 3);
    EXPECT_EQ(explosion->frames().size(), 2u);
    // Two frames are left after the null, each shown for 0.1, and the cycle runs three times: 2 *
    // 0.1 * 3 = 0.6.
    EXPECT_FLOAT_EQ(explosion->duration(), 0.6f);

    AnimationCache& cache = AnimationCache::instance();
    cache.addAnimation(explosion, "exp_1");
    Animation* replacement = Animation::create({frame}, 0.2f);
    cache.addAnimation(replacement, "exp_1");
    cache.addAnimation(nullptr, "exp_1");  // Ignored.
    EXPECT_EQ(cache.animationByName("exp_1"), replacement);
    EXPECT_EQ(cache.size(), 1u);

    const engine::RefPtr<Animation> playing = replacement;
    // The reference above has to be taken first: after this drain and the removal it is what keeps
    // the replacement alive for the last check.
    engine::AutoreleasePool::instance().drain();
    cache.removeAnimation("exp_1");
    EXPECT_EQ(cache.animationByName("exp_1"), nullptr);
    EXPECT_FLOAT_EQ(playing->delayPerUnit(), 0.2f);
    cache.removeAll();
}

}  // namespace
