/*
 * Drives a menu with simulated touches and checks which item fires, which image it shows and what
 * gets through to listeners behind. The fixture puts one menu with one button on a layer and runs
 * it; each button's callback appends its name to a shared list, which the tests compare or count.
 * The later tests change the tree in the middle of a touch or from inside a callback, where a menu
 * could keep a stale selection or use a node that is already gone.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "tests/engine/widgets/WidgetTest.h"

namespace engine {
namespace {

constexpr Color4B kGrey{128, 128, 128, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kDark{40, 40, 40, 255};

// A screen with one menu and a 100 × 60 button centred at (240, 400).
class MenuTest : public widgettest::WidgetTest {
protected:
    // Builds the tree from the inside out and runs it last, so each test starts with the button
    // ready for touches.
    MenuTest() {
        layer_ = Layer::create();
        button_ = makeButton("button", {240, 400});
        menu_ = Menu::createWithItems({button_});
        layer_->addChild(menu_);
        headless.runInScene(layer_);
    }

    // The callback keeps its own copy of the name, as the parameter is gone by the time a tap
    // comes.
    MenuItemSprite* makeButton(const std::string& name, Vec2 position) {
        MenuItemSprite* item = MenuItemSprite::create(
            solidSprite(100, 60, kGrey), solidSprite(100, 60, kWhite), solidSprite(100, 60, kDark),
            [this, name](MenuItem*) { fired_.push_back(name); });
        item->setPosition(position);
        return item;
    }

    // Plain pointers that own nothing: the scene keeps these nodes alive. A test that takes one
    // out of the tree and uses it afterwards has to hold it in a RefPtr.
    Layer* layer_ = nullptr;
    Menu* menu_ = nullptr;
    MenuItemSprite* button_ = nullptr;
    std::vector<std::string> fired_;
};

TEST_F(MenuTest, ATapOnTheItemFiresItOnceWhenTheTouchEnds) {
    headless.touchDown({240, 400});
    EXPECT_TRUE(fired_.empty());
    headless.touchUp({240, 400});
    EXPECT_EQ(fired_, std::vector<std::string>{"button"});
    // A few more frames, to show that the tap is not fired again later.
    headless.step(3);
    EXPECT_EQ(fired_.size(), 1u);

    // The rectangle's edges count; a point just outside does not.
    headless.tap({190, 370});
    // The button covers x from 190 to 290 and y from 370 to 430. The tap before hit its very
    // corner and this one is a single point outside, so the count goes from 1 to 2 only.
    headless.tap({189, 400});
    EXPECT_EQ(fired_.size(), 2u);
}

TEST_F(MenuTest, TheSelectedImageFollowsTheFingerAndOnlyAnEndOnTheItemFires) {
    headless.touchDown({240, 400});
    EXPECT_EQ(button_->shownImage(), button_->selectedImage());
    EXPECT_TRUE(button_->normalImage() != nullptr && !button_->normalImage()->isVisible());

    // Leaving the item drops the selection but not the touch: coming back selects it again.
    headless.touchMove({400, 600});
    EXPECT_EQ(button_->shownImage(), button_->normalImage());
    EXPECT_TRUE(button_->normalImage()->isVisible());
    headless.touchMove({250, 410});
    EXPECT_EQ(button_->shownImage(), button_->selectedImage());

    // The touch ends off the item without a move event first, so the end point itself has to be
    // tested.
    headless.touchUp({400, 600});
    EXPECT_TRUE(fired_.empty());
    EXPECT_EQ(button_->shownImage(), button_->normalImage());

    // A cancelled touch fires nothing either.
    headless.touchDown({240, 400});
    headless.touchCancel({240, 400});
    EXPECT_TRUE(fired_.empty());
    EXPECT_FALSE(button_->isSelected());
}

TEST_F(MenuTest, HiddenDisabledAndPausedItemsTakeNoTapAndLetItThrough) {
    // A listener behind the menu sees what the menu leaves.
    int reachedBehind = 0;
    Layer* behind = Layer::create();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&reachedBehind](const Touch&) {
        // Counts touches that start; returning true claims them, as a real listener would.
        ++reachedBehind;
        return true;
    };
    Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener, behind);
    // The order -1 places this layer behind the fixture's, so the menu is asked first.
    headless.scene()->addChild(behind, -1);

    // One way of making the button unavailable: apply(true) sets it up and apply(false) undoes it,
    // so that the cases can follow one another on the same menu.
    struct Case {
        const char* name;
        std::function<void(bool on)> apply;
    };
    const Case cases[] = {
        {"hidden item", [this](bool on) { button_->setVisible(!on); }},
        {"disabled item", [this](bool on) { button_->setEnabled(!on); }},
        {"paused parent", [this](bool on) { on ? layer_->pause() : layer_->resume(); }},
        {"hidden parent", [this](bool on) { layer_->setVisible(!on); }},
        {"paused menu", [this](bool on) { on ? menu_->pause() : menu_->resume(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the 1 expected below is the tap of this case alone.
        reachedBehind = 0;
        c.apply(true);
        headless.tap({240, 400});
        EXPECT_TRUE(fired_.empty());
        EXPECT_EQ(reachedBehind, 1);
        c.apply(false);
        headless.tap({240, 400});
        EXPECT_EQ(fired_.size(), 1u);
        EXPECT_EQ(reachedBehind, 1);  // Swallowed by the menu.
        fired_.clear();

        // Hidden or paused while held down: no tap, and the menu takes the next one.
        headless.touchDown({240, 400});
        // The change comes between down and up, so the menu must let go of the item by itself. If
        // it still thought a touch was held, the tap at the end of the loop would be lost.
        c.apply(true);
        headless.touchUp({240, 400});
        c.apply(false);
        EXPECT_TRUE(fired_.empty());
        EXPECT_FALSE(button_->isSelected());
        headless.tap({240, 400});
        EXPECT_EQ(fired_.size(), 1u);
        fired_.clear();
    }
}

TEST_F(MenuTest, ADisabledItemShowsItsDisabledImage) {
    button_->setEnabled(false);
    EXPECT_EQ(button_->shownImage(), button_->disabledImage());
    // Without a disabled image the normal one has to be made visible again, or the item would show
    // nothing.
    button_->setDisabledImage(nullptr);
    EXPECT_EQ(button_->shownImage(), button_->normalImage());
    EXPECT_TRUE(button_->normalImage()->isVisible());

    // Images taken off the item by other code: a later press touches nothing freed.
    button_->removeAllChildren();
    // Lets a frame pass before the press, with the images already gone from the item.
    headless.step();
    button_->setEnabled(true);
    headless.tap({240, 400});
    EXPECT_EQ(fired_.size(), 1u);
}

// The sound switch of the start menu swaps its images from its own callback.
TEST_F(MenuTest, ImagesReplacedWhileShownTakeOverAtOnce) {
    Texture* on = solidTexture(80, 50, {0, 200, 0, 255});
    Texture* off = solidTexture(80, 50, {200, 0, 0, 255});
    bool soundOn = false;
    button_->setCallback([&](MenuItem* item) {
        soundOn = !soundOn;
        auto* button = static_cast<MenuItemSprite*>(item);
        button->setNormalImage(Sprite::createWithTexture(soundOn ? on : off));
        button->setDisabledImage(Sprite::createWithTexture(soundOn ? off : on));
    });
    // Held so that the old image can still be asked for its parent once the button has let it go.
    const RefPtr<Node> before(button_->normalImage());
    headless.tap({240, 400});
    EXPECT_TRUE(soundOn);
    EXPECT_EQ(before->parent(), nullptr);
    // The button takes the size of its new image, which also moves its left edge to 240 - 40 =
    // 200.
    EXPECT_EQ(button_->contentSize(), Size(80, 50));

    // Drawn: only the new normal image, where the smaller button now lies.
    const RenderQueue queue = drawnQueue();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.commands()[0].texture, on);
    EXPECT_FLOAT_EQ(queue.commands()[0].quad.bottomLeft.position.x, 200.0f);

    headless.tap({240, 400});
    EXPECT_FALSE(soundOn);
    headless.step();
    // The second tap swapped the images again, so the normal one is now the "off" texture.
    EXPECT_EQ(drawnQueue().commands()[0].texture, off);
}

TEST_F(MenuTest, WhereMenusOverlapTheFrontMostWins) {
    // Covers x from 210 to 310 and y from 380 to 440, so (250, 400) lies in both this button and
    // the fixture's.
    MenuItemSprite* front = makeButton("front", {260, 410});
    layer_->addChild(Menu::createWithItems({front}));
    headless.tap({250, 400});
    EXPECT_EQ(fired_, std::vector<std::string>{"front"});

    // Items of one menu: the one added later lies in front.
    MenuItemSprite* sibling = makeButton("sibling", {220, 390});
    // The sibling covers x from 170 to 270 and y from 360 to 420. The point (200, 380) is in it
    // and in the first button but left of the front one, so only the order within the menu
    // decides.
    menu_->addChild(sibling);
    headless.tap({200, 380});
    EXPECT_EQ(fired_.back(), "sibling");

    front->setVisible(false);
    headless.tap({250, 400});
    EXPECT_EQ(fired_.back(), "sibling");
}

// The pause panel's continue button removes the panel, menu and all, from its callback.
TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    button_->setCallback([this](MenuItem*) { layer_->removeFromParent(); });
    headless.tap({240, 400});
    // The frames after the tap give the removal time to finish; a last tap then goes to where the
    // panel was and must find nothing to call.
    headless.step(2);
    EXPECT_EQ(headless.scene()->childCount(), 0u);
    headless.tap({240, 400});
}

TEST_F(MenuTest, AMenuThatLeavesAndComesBackStillTakesTaps) {
    // Keeps the menu and its button alive while they are out of the tree, since the layer lets go
    // of them on removal.
    const RefPtr<Menu> held(menu_);
    headless.touchDown({240, 400});
    // Removed with the finger still down: the selection is dropped at once and the touch up that
    // follows fires nothing, so the single entry at the end comes from the new tap.
    menu_->removeFromParent();
    EXPECT_FALSE(button_->isSelected());
    headless.touchUp({240, 400});
    layer_->addChild(menu_);
    headless.tap({240, 400});
    EXPECT_EQ(fired_, std::vector<std::string>{"button"});
}

}  // namespace
}  // namespace engine
