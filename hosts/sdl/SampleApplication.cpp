/*
 * Runs a small scene that exercises the engine: six tinted planes drift, spin and bounce off the
 * edges of a 480 x 800 design area. Launching sets up the director, builds the layer and runs its
 * scene; the layer draws its own texture, so no image file is needed. After that update() moves
 * the planes each step, while touch handlers take over the first one through dragging_. Releasing
 * the back key asks the host to exit.
 */
#include "hosts/sdl/SampleApplication.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/asset/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/core/HostBridge.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace aerolance {

namespace {

constexpr int kPlaneSize = 48;

// A plane seen from above, pointing up: a body and wings, shaded from nose to tail.
engine::Texture* makePlaneTexture() {
    // Zero-filled, so pixels the loop skips stay fully transparent.
    std::vector<std::uint8_t> rgba(std::size_t{kPlaneSize} * kPlaneSize * 4, 0);
    for (int y = 0; y < kPlaneSize; ++y) {
        for (int x = 0; x < kPlaneSize; ++x) {
            // Half a pixel is added to sample at pixel centres, which keeps the shape symmetrical:
            // u runs from about -0.49 at x = 0 to +0.49 at x = 47.
            const float u = (x + 0.5f) / kPlaneSize - 0.5f;  // -0.5 .. 0.5, right
            const float v = (y + 0.5f) / kPlaneSize;         // 0 nose .. 1 tail
            // The body's half-width grows from 0.09 near the nose to 0.13 near the tail. The wings
            // start at 0.48 and narrow by as much as v advances, down to 0.24, which gives them a
            // slanted rear edge.
            const bool body = std::fabs(u) < 0.09f + 0.04f * v && v > 0.04f && v < 0.96f;
            const bool wings = v > 0.38f && v < 0.62f && std::fabs(u) < 0.48f - (v - 0.38f);
            const bool tail = v > 0.82f && v < 0.94f && std::fabs(u) < 0.2f;
            if (!body && !wings && !tail) {
                continue;
            }
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kPlaneSize + x) * 4];
            // Red falls from about 210 at the nose to 90 at the tail, within a byte.
            p[0] = static_cast<std::uint8_t>(90 + 120 * (1 - v));
            p[1] = static_cast<std::uint8_t>(body ? 200 : 150);
            p[2] = 255;
            p[3] = 255;
        }
    }
    return engine::TextureCache::instance().createTexture(kPlaneSize, kPlaneSize, rgba.data(),
                                                          kPlaneSize * 4);
}

// One plane and its motion. The pointer doesn't own the plane, so it is good only while the layer
// keeps that child.
struct Flight {
    engine::Sprite* plane;  // A child of the layer.
    engine::Vec2 velocity;  // Points per step.
    float turn;             // Degrees per step.
};

class SampleLayer : public engine::Layer {
public:
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        engine::Texture* texture = makePlaneTexture();
        if (texture == nullptr) {
            return false;
        }
        // Only the motion is used from this table; the null planes are replaced when each entry is
        // copied into flights_. The loop's count of 6 has to match its length.
        static constexpr Flight kFlights[] = {
            {nullptr, {1.5f, 2.0f}, 1.0f},  {nullptr, {-1.1f, 1.3f}, -0.6f},
            {nullptr, {2.3f, -0.8f}, 2.0f}, {nullptr, {-1.7f, -1.9f}, -1.5f},
            {nullptr, {0.6f, 2.6f}, 0.4f},  {nullptr, {-2.4f, 0.9f}, 3.0f},
        };
        for (int i = 0; i < 6; ++i) {
            engine::Sprite* plane = engine::Sprite::createWithTexture(texture);
            // Spreads the planes on a diagonal from (80, 150) to (380, 650), inside the design
            // area. Scales repeat as 1, 1.25, 1.5, and green drops from 255 to 105.
            plane->setPosition(80.0f + 60.0f * i, 150.0f + 100.0f * i);
            plane->setScale(1.0f + 0.25f * (i % 3));
            plane->setColor({255, static_cast<std::uint8_t>(255 - 30 * i), 255});
            addChild(plane);
            flights_.push_back({plane, kFlights[i].velocity, kFlights[i].turn});
        }
        // Comes after the loop because the touch handlers use flights_.front(), which needs at
        // least one plane.
        listenForTouches();
        listenForKeys();
        scheduleUpdate();
        return true;
    }

    // Moves by whole steps and ignores the elapsed time, so speed follows the step rate: 2 points
    // per step at 60 steps a second is 120 points a second. During a drag the loop starts at 1,
    // leaving the first plane under the finger.
    void update(float /*dt*/) override {
        const engine::Size area = contentSize();
        for (std::size_t i = dragging_ ? 1 : 0; i < flights_.size(); ++i) {
            Flight& flight = flights_[i];
            engine::Vec2 at = flight.plane->position() + flight.velocity;
            // A plane may overshoot for one step. On an area 480 wide, x = 479 with velocity 1.5
            // goes to 480.5 and flips to -1.5, and the next step brings it back to 479.
            if (at.x < 0 || at.x > area.width) {
                flight.velocity.x = -flight.velocity.x;
            }
            if (at.y < 0 || at.y > area.height) {
                flight.velocity.y = -flight.velocity.y;
            }
            flight.plane->setPosition(at);
            flight.plane->setRotation(flight.plane->rotation() + flight.turn);
        }
    }

private:
    void listenForTouches() {
        auto* touches = engine::EventListenerTouchOneByOne::create();
        // The handlers capture this, so they must not run once the layer is gone.
        touches->onTouchBegan = [this](const engine::Touch& touch) {
            dragging_ = true;
            flights_.front().plane->setPosition(touch.location());
            return true;
        };
        touches->onTouchMoved = [this](const engine::Touch& touch) {
            flights_.front().plane->setPosition(touch.location());
        };
        touches->onTouchEnded = [this](const engine::Touch&) { dragging_ = false; };
        // A cancelled touch must clear dragging_ too, or the first plane would stand still until
        // another touch ended.
        touches->onTouchCancelled = touches->onTouchEnded;
        engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(
            touches, this);
    }

    void listenForKeys() {
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [](engine::KeyCode key) {
            if (key == engine::KeyCode::Back) {
                // "()V" is the JNI signature of a method without arguments that returns nothing.
                engine::callHostStaticVoidMethod("exitGame", "()V");
            }
        };
        engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                              this);
    }

    // The first entry is the plane that touches drag; update() and the handlers rely on that
    // order.
    std::vector<Flight> flights_;
    bool dragging_ = false;
};

}  // namespace

bool SampleApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    director.setDesignResolution(480.0f, 800.0f);
    director.setAnimationInterval(1.0 / 60.0);
    auto* layer = engine::createAutoreleased<SampleLayer>();
    // The layer is checked before a scene is made, so a failed start leaves the director without
    // one to run.
    if (layer == nullptr) {
        return false;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    director.runWithScene(scene);
    return true;
}

// Pairs with applicationWillEnterForeground, which starts the animation again. The sample stores
// nothing, so there is nothing to save here.
void SampleApplication::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
}

void SampleApplication::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
}

}  // namespace aerolance
