#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/asset/TextureCache.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/private/FontCache.h"
#include "tests/engine/render/HeadlessRender.h"
#include "tests/support/HeadlessTest.h"

namespace widgettest {

// A fresh headless engine per test, with helpers to make plain images and look at frames.
class WidgetTest : public harness::HeadlessTest {
protected:
    ~WidgetTest() override { engine::FontCache::instance().removeAll(); }

    // A texture of one colour, held by the test.
    engine::Texture* solidTexture(int wide, int high, engine::Color4B color) {
        const std::vector<std::uint8_t> pixels =
            fill(wide, high, [color](int, int) { return color; });
        return keep(wide, high, pixels);
    }

    // A texture painted by `pixel(x, y)`, y down from the top row.
    template <class Paint>
    engine::Texture* paintedTexture(int wide, int high, Paint pixel) {
        return keep(wide, high, fill(wide, high, pixel));
    }

    engine::Sprite* solidSprite(int wide, int high, engine::Color4B color) {
        return engine::Sprite::createWithTexture(solidTexture(wide, high, color));
    }

    // The running scene's drawing for one frame.
    [[nodiscard]] engine::RenderQueue drawnQueue() const {
        engine::RenderQueue queue;
        headless.scene()->visit(queue, engine::AffineTransform::identity());
        return queue;
    }

    // Draws the running scene, saves it as PNG and reads it back (design points are pixels;
    // rows top first).
    enginetest::Image capture(const std::string& name) {
        const std::string path = folder_.file(name + ".png");
        EXPECT_TRUE(headless.captureFrame(path));
        // Set AEROLANCE_FRAME_DIR to keep the frames for a look.
        if (const char* keep = std::getenv("AEROLANCE_FRAME_DIR")) {
            std::error_code ignored;
            std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
        return enginetest::loadPng(path);
    }

    // A file of the test's own, removed afterwards; returns its path.
    std::string writeFile(const std::string& name, const std::string& contents) {
        const std::string path = folder_.file(name);
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    // A PNG file painted by `pixel(x, y)`, y down from the top row; returns its path.
    std::string pngFile(const std::string& name, int wide, int high,
                        const std::function<engine::Color4B(int, int)>& pixel) {
        const std::string path = folder_.file(name);
        EXPECT_TRUE(enginetest::writePng(path, wide, high, pixel));
        return path;
    }

    // The pixel at a design point (y up).
    static engine::Color4B pixelAt(const enginetest::Image& image, float x, float y) {
        return image.at(static_cast<int>(x), image.high - 1 - static_cast<int>(y));
    }

private:
    template <class Paint>
    static std::vector<std::uint8_t> fill(int wide, int high, Paint pixel) {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < high; ++y) {
            for (int x = 0; x < wide; ++x) {
                const engine::Color4B c = pixel(x, y);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        return rgba;
    }

    engine::Texture* keep(int wide, int high, const std::vector<std::uint8_t>& rgba) {
        engine::Texture* texture =
            engine::TextureCache::instance().createTexture(wide, high, rgba.data(), wide * 4);
        textures_.emplace_back(texture);
        return texture;
    }

    std::vector<engine::RefPtr<engine::Texture>> textures_;
    enginetest::TempFolder folder_{"widgets"};
};

}  // namespace widgettest
