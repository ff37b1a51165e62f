#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/asset/AnimationCache.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/engine/render/HeadlessRender.h"

namespace enginetest {

// A headless renderer behind the texture cache, a folder of files as the only search path,
// and empty caches afterwards.
class AssetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        backend_ = engine::SdlRenderBackend::createHeadless(480, 800);
        ASSERT_NE(backend_, nullptr);
        engine::TextureCache::instance().setBackend(backend_.get());
        engine::FileUtils::instance().setSearchPaths({folder_.path()});
    }
    void TearDown() override {
        engine::AnimationCache::instance().removeAll();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAllTextures();
        engine::AutoreleasePool::instance().drain();
        engine::TextureCache::instance().setBackend(nullptr);
        engine::FileUtils::instance().setSearchPaths({});
    }

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    TempFolder folder_{"assets"};
    std::unique_ptr<engine::SdlRenderBackend> backend_;
};

}  // namespace enginetest
