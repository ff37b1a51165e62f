#include "engine/asset/private/DecodeWorker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/asset/TextureCache.h"
#include "tests/engine/asset/AssetFixture.h"

namespace {

using engine::Color4B;
using engine::DecodeWorker;

// A PNG of `wide` x `high` whose pixels tell it from the others: its first red is `tag`.
std::string pngBytes(const enginetest::TempFolder& folder, int wide, int high, std::uint8_t tag) {
    const std::string path = folder.file("made.png");
    EXPECT_TRUE(enginetest::writePng(path, wide, high, [tag](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x == 0 && y == 0 ? tag : x * 7 + y * 13),
                       static_cast<std::uint8_t>(x ^ y), 90, 255};
    }));
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint8_t firstRed(const DecodeWorker::Decoded& decoded) {
    return decoded.image && !decoded.image->pixels.empty() ? decoded.image->pixels[0] : 0;
}

class DecodeWorkerTest : public ::testing::TestWithParam<bool> {
protected:
    enginetest::TempFolder folder_{"decode-worker"};
};

TEST_P(DecodeWorkerTest, HandsOverEachRequestOnce) {
    DecodeWorker worker(GetParam());
    for (int i = 1; i <= 12; ++i) {
        worker.request("image" + std::to_string(i), pngBytes(folder_, i * 9, i * 5, i));
    }
    worker.request("broken", "not an image");
    for (int i = 12; i >= 1; --i) {
        SCOPED_TRACE(i);
        const auto decoded = worker.take("image" + std::to_string(i));
        ASSERT_TRUE(decoded && decoded->image);
        EXPECT_EQ(decoded->image->width, i * 9);
        EXPECT_EQ(decoded->image->height, i * 5);
        EXPECT_EQ(firstRed(*decoded), i);
    }
    EXPECT_FALSE(worker.take("image3"));  // Taken already.
    EXPECT_FALSE(worker.take("never asked"));
    const auto broken = worker.take("broken");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->image);
    EXPECT_FALSE(broken->error.empty());
    EXPECT_EQ(worker.pending(), 0u);
}

// The art changes while its decoding is under way: asked for again with other bytes, or
// forgotten; the worker may be ended with decodes in flight. Run with the sanitizers.
TEST_P(DecodeWorkerTest, ArtChangedWhileItIsDecoded) {
    const std::string before = pngBytes(folder_, 700, 700, 1);
    const std::string after = pngBytes(folder_, 40, 30, 2);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        DecodeWorker worker(GetParam());
        worker.request("art", before);
        worker.request("other", before);
        worker.request("art", after);
        const auto decoded = worker.take("art");
        ASSERT_TRUE(decoded);
        EXPECT_EQ(firstRed(*decoded), 2);
        EXPECT_EQ(decoded->image->width, 40);

        worker.request("art", before);
        worker.clear();
        EXPECT_FALSE(worker.take("art"));
        EXPECT_FALSE(worker.take("other"));
        worker.request("art", before);  // Left in flight when the worker ends.
    }
}

INSTANTIATE_TEST_SUITE_P(ThreadedOrNot, DecodeWorkerTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Thread" : "Caller"; });

class PrefetchTest : public enginetest::AssetFixture {};

TEST_F(PrefetchTest, AddImageUploadsWhatWasDecodedEarly) {
    engine::TextureCache& cache = engine::TextureCache::instance();
    ASSERT_TRUE(enginetest::writePng(folder_.file("a.png"), 64, 48, [](int, int) {
        return Color4B{10, 20, 30, 255};
    }));
    const std::uint64_t decoded = cache.imagesDecodedOnCall();
    cache.prefetchImage("a.png");
    cache.prefetchImage("missing.png");  // Said by the addImage that asks for it.
    engine::Texture* texture = cache.addImage("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 64);
    EXPECT_EQ(cache.imagesDecodedOnCall(), decoded);

    // The art changes while it is decoded early: the cache is emptied and the file rewritten.
    // The next load decodes the file as it is now.
    cache.removeAllTextures();
    cache.prefetchImage("a.png");
    cache.removeAllTextures();
    ASSERT_TRUE(enginetest::writePng(folder_.file("a.png"), 8, 6, [](int, int) {
        return Color4B{1, 2, 3, 255};
    }));
    texture = cache.addImage("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 8);
    EXPECT_EQ(cache.imagesDecodedOnCall(), decoded + 1);

    // Prefetched while cached, and never asked for: forgotten.
    cache.prefetchImage("a.png");
    EXPECT_EQ(cache.addImage("a.png"), texture);
    cache.dropPrefetched();
    cache.removeAllTextures();
    EXPECT_NE(cache.addImage("a.png"), nullptr);
    EXPECT_EQ(cache.imagesDecodedOnCall(), decoded + 2);
}

}  // namespace
