/*
 * Builds the results screen in layers: backdrop at 0, bands at 1, card panel at 2. createScene
 * wraps it in a scene and returns null if either part could not be made.
 */
#include "Classes/results/Win.h"

#include "Classes/foundation/Singleton.h"
#include "Classes/results/WinLayer.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/PlacedSprite.h"
#include "engine/asset/TextureCache.h"

namespace {
constexpr const char* kBand = "shop_kuang.png";
}  // namespace

engine::Scene* Win::createScene() {
    engine::Scene* scene = engine::Scene::create();
    Win* layer = Win::create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

bool Win::init() {
    if (!Layer::init()) {
        return false;
    }
    Singleton<AnimatePacker>::getInstance()->loadAnimations("winui.xml", true);
    addChild(imageSpriteAt("bg.jpg", {240.0f, 400.0f}), 0);
    addChild(imageSpriteAt(kBand, {240.0f, 93.0f}), 1);
    // The same picture flipped on both axes, which is a half turn. The bands lie evenly about the
    // middle: 93 and 707 are both 307 away from 400.
    engine::Sprite* top = imageSpriteAt(kBand, {240.0f, 707.0f});
    top->setFlippedX(true);
    top->setFlippedY(true);
    addChild(top, 1);
    if (WinLayer* panel = WinLayer::create()) {
        // The type is set before the panel joins the scene.
        panel->setType(WinLayer::kCards);
        addChild(panel, 2);
    }
    return true;
}

Win::~Win() {
    // The shop frees the band the same way; "bg.jpg" is the menus' and stays.
    engine::TextureCache::instance().removeTextureForKey(kBand);
}
