/*
 * Gives asset tests an engine on a headless renderer and a temporary folder to read from. Files
 * put there with write() are found by their short names once SetUp has run, and TearDown takes the
 * engine down before it clears the search paths, which are shared by the whole process.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "engine/asset/AnimationCache.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/EngineContext.h"
#include "tests/engine/render/HeadlessRender.h"

namespace enginetest {

// A headless renderer behind the texture cache, a folder of files as the only search path,
// and empty caches afterwards.
class AssetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = engine::SdlRenderBackend::createHeadless(480, 800);
        // Taken before the move below empties the unique_ptr. It owns nothing, so it must not be
        // used once engine_ is reset.
        backend_ = backend.get();
        ASSERT_NE(backend_, nullptr);
        engine_ = std::make_unique<engine::EngineContext>(std::move(backend));
        engine::FileUtils::instance().setSearchPaths({folder_.path()});
    }
    void TearDown() override {
        engine_.reset();
        engine::FileUtils::instance().setSearchPaths({});
    }

    // Returns the full path. The temporary stream closes at the end of its statement, so the bytes
    // are on disk by then.
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    TempFolder folder_{"assets"};
    std::unique_ptr<engine::EngineContext> engine_;
    engine::SdlRenderBackend* backend_ = nullptr;  // The director's.
};

}  // namespace enginetest
