#pragma once

// The built asset folder behind the engine's caches, for checks that read it as the game does.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset/AnimationCache.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/EngineContext.h"
#include "engine/render_sdl/SdlRenderBackend.h"

namespace assettest {

inline std::string assetDir() {
    const char* dir = std::getenv("AEROLANCE_ASSETS");
    return dir != nullptr ? std::filesystem::absolute(dir).string() : "";
}

inline std::string assetPath(const std::string& name) {
    return (std::filesystem::path(assetDir()) / name).string();
}

// The files of the asset folder whose names end in `suffix`, sorted.
inline std::vector<std::string> assetsEndingIn(const std::string& suffix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(assetDir())) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// An image decoded to RGBA rows, read straight from the file.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

inline Pixels readPixels(const std::string& name) {
    Pixels pixels;
    SDL_Surface* decoded = IMG_Load(assetPath(name).c_str());
    if (decoded == nullptr) {
        return pixels;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) {
        return pixels;
    }
    pixels.width = rgba->w;
    pixels.height = rgba->h;
    pixels.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4, pixels.rgba.begin() + y * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

// Caches bound to a headless renderer and the asset folder; every log line is kept, since a
// loader that had to skip something says so there.
class BuiltAssets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(assetDir().empty()) << "AEROLANCE_ASSETS is not set";
        auto backend = engine::SdlRenderBackend::createHeadless(480, 800);
        backend_ = backend.get();
        ASSERT_NE(backend_, nullptr);
        engine_ = std::make_unique<engine::EngineContext>(std::move(backend));
        engine::FileUtils::instance().setSearchPaths({assetDir()});
        previousSink_ = engine::setLogSink(
            [this](engine::LogLevel, const std::string& tag, const std::string& line) {
                logLines_.push_back(tag + ": " + line);
            });
    }
    void TearDown() override {
        engine::setLogSink(previousSink_);
        engine_.reset();
        engine::FileUtils::instance().setSearchPaths({});
    }

    std::vector<std::string> logLines_;

private:
    std::unique_ptr<engine::EngineContext> engine_;
    engine::SdlRenderBackend* backend_ = nullptr;  // The director's.
    engine::LogSink previousSink_;
};

}  // namespace assettest
