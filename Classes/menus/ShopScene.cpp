/*
 * Builds the shop screen in layers: the background at the back, the scrolling rows above it, the
 * two frame bands over the rows, and the buttons and gold on top. Purchases report back through
 * upDateItem, which redraws the balance or passes a wing selection on to the wing rows. Both exits
 * replace the scene, and the balance in GameDate is stored when this layer is destroyed.
 */
#include "Classes/menus/ShopScene.h"

#include <string>

#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Route.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/menus/ShopItem.h"
#include "Classes/menus/StartScene.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/PlacedSprite.h"
#include "engine/asset/TextureCache.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace {

constexpr const char* kFrame = "shop_kuang.png";
constexpr int kRows = 5;

}  // namespace

engine::Scene* ShopScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    // Without a layer the scene is still returned, just empty.
    if (ShopScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

bool ShopScene::init() {
    if (!Layer::init()) {
        return false;
    }
    Singleton<AnimatePacker>::getInstance()->loadAnimations("shop.xml", true);

    addChild(imageSpriteAt("bg.jpg", {240, 400}), 0);
    addChild(frameSpriteAt("sgold.png", {425, 765}), 5);
    // The bands lie at 4, over the scroll view at 3, so rows slide under them. The top one is the
    // same image turned by 180 degrees, at 800 - 93 = 707.
    addChild(imageSpriteAt(kFrame, {240, 93}), 4);
    engine::Sprite* top = imageSpriteAt(kFrame, {240, 707});
    top->setFlippedX(true);
    top->setFlippedY(true);
    addChild(top, 4);

    engine::MenuItemSprite* back = engine::MenuItemSprite::createWithFrameNames(
        "menu_0.png", "menu_1.png", [this](engine::MenuItem* item) { menuBackCallback(item); });
    back->setPosition(62, 30);
    engine::MenuItemSprite* start = engine::MenuItemSprite::createWithFrameNames(
        "start_s0.png", "start_s1.png",
        [this](engine::MenuItem* item) { menuStartCallback(item); });
    start->setPosition(420, 31);
    addChild(engine::Menu::createWithItems({back, start}), 5);

    container_ = engine::Layer::create();
    for (int i = 0; i < kRows; ++i) {
        // Row numbers start at 1: i = 2 makes row 3 at y = 810 - 310 = 500 with tag 13, which
        // row(3) looks up. A row that cannot be made leaves a gap and the others keep their
        // places.
        if (ShopItem* item = ShopItem::ItemInit(i + 1, this)) {
            item->setPosition(0, 810.0f - 155.0f * static_cast<float>(i));
            container_->addChild(item, 1, i + 1 + kRowTagBase);
        }
    }
    scrollView_ = engine::ScrollView::create({480, 800}, container_);
    scrollView_->setContentSize({480, 1000});
    scrollView_->setDirection(engine::ScrollView::Direction::Vertical);
    // The content is 200 taller than the 800 view, so an offset of 800 - 1000 = -200 starts the
    // list at its top row.
    scrollView_->setContentOffset({0, -200}, false);
    scrollView_->setPosition(0, 0);
    addChild(scrollView_, 3);

    showGold();
    return true;
}

ShopScene::~ShopScene() {
    GameDate::storeGold();
    engine::TextureCache::instance().removeTextureForKey(kFrame);
}

ShopItem* ShopScene::row(int index) const {
    // Null before init has made the container, and for an index with no row.
    return container_ != nullptr
               ? dynamic_cast<ShopItem*>(container_->getChildByTag(index + kRowTagBase))
               : nullptr;
}

void ShopScene::showGold() {
    // The label is replaced rather than changed, so the old one must go first or two numbers would
    // overlap.
    if (goldLabel_ != nullptr) {
        goldLabel_->removeFromParent();
    }
    goldLabel_ =
        engine::LabelAtlas::create(std::to_string(GameDate::gold), "sgoldnum.png", 22, 42, '0');
    // A longer number starts further left: a width of 66 puts it at x = 334.
    goldLabel_->setPosition(400 - goldLabel_->contentSize().width, 745);
    addChild(goldLabel_, 8);
}

void ShopScene::upDateItem(int what, int index) {
    if (what == 0) {
        showGold();
        Common::finish();
    } else if (what == 3) {
        // Rows 3 to 5 are the wings, and each is told the selected index, so that the previous
        // choice can be updated too.
        for (int wing = 3; wing <= kRows; ++wing) {
            if (ShopItem* item = row(wing)) {
                item->upDateNum(index);
            }
        }
    }
}

void ShopScene::menuBackCallback(engine::MenuItem* /*item*/) {
    Common::playEffect("button.ogg");
    engine::Director::instance().replaceScene(StartScene::scene());
}

void ShopScene::menuStartCallback(engine::MenuItem* /*item*/) {
    // With no transition the shop stays on screen.
    if (engine::Scene* transition = Route::transitionTo(Route::kShopToBattle)) {
        engine::Director::instance().replaceScene(transition);
    }
}
