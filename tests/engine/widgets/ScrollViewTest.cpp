/*
 * Drives a vertical ScrollView with finger touches and engine steps, then reads back its offset,
 * whether it still moves, and which buttons got a tap. The fixture's constructor builds the layout
 * and runs it, so each test starts with the content at rest at its bottom end and no taps counted.
 * Most tests set an offset or move a finger, let the content settle and compare offsets. The last
 * runs a smaller window of its own and also reads pixels from a captured frame.
 */
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "engine/widgets/ScrollView.h"
#include "tests/engine/widgets/WidgetTest.h"

namespace engine {
namespace {

// The shop's layout: a 480 × 800 view over 480 × 1000 of rows, scrolled to (0, −200), with a
// button in a row at content y 500, so on screen at y 300.
class ScrollViewTest : public widgettest::WidgetTest {
protected:
    ScrollViewTest() {
        Layer* shop = Layer::create();
        Layer* rows = Layer::create();
        button_ = MenuItemSprite::create(solidSprite(120, 60, {128, 128, 128, 255}), nullptr,
                                         [this](MenuItem*) { ++taps_; });
        button_->setPosition(240, 500);
        rows->addChild(Menu::createWithItems({button_}));
        view_ = ScrollView::create({480, 800}, rows);
        view_->setDirection(ScrollView::Direction::Vertical);
        view_->setContentSize({480, 1000});
        // The lowest offset is the view's height less the content's, 800 - 1000 = -200, so this is
        // the bottom end. Scrolling from here can only raise the offset, by 200 points at most,
        // until the top end at 0.
        view_->setContentOffset({0, -200});
        shop->addChild(view_, 3);
        headless.runInScene(shop);
    }

    [[nodiscard]] float offsetY() const { return view_->contentOffset().y; }

    // Steps until the content comes to rest; false if it is still moving after `seconds`.
    bool settle(float seconds = 3.0f) {
        // The check comes before the step, so content already at rest costs no step. The default
        // of 3 seconds allows 180 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60) && view_->isMoving(); ++i) {
            headless.step();
        }
        return !view_->isMoving();
    }

    ScrollView* view_ = nullptr;
    MenuItemSprite* button_ = nullptr;
    int taps_ = 0;
};

TEST_F(ScrollViewTest, TheContentStartsAtTheOffsetGivenWithoutAnimation) {
    EXPECT_EQ(view_->contentOffset(), Vec2(0, -200));
    EXPECT_EQ(view_->minContainerOffset(), Vec2(0, -200));
    EXPECT_EQ(view_->maxContainerOffset(), Vec2(0, 0));
    EXPECT_EQ(view_->container()->contentSize(), Size(480, 1000));
    EXPECT_FALSE(view_->isMoving());
    // (60, 30) is the middle of the 120 × 60 button, so the world point is its centre: 500 in the
    // content less 200 of scroll gives 300.
    EXPECT_EQ(button_->convertToWorldSpace({60, 30}), Vec2(240, 300));

    // Kept between the ends.
    view_->setContentOffset({0, 50});
    EXPECT_EQ(view_->contentOffset(), Vec2(0, 0));
    view_->setContentOffset({0, -900});
    EXPECT_EQ(view_->contentOffset(), Vec2(0, -200));
}

TEST_F(ScrollViewTest, AnAnimatedOffsetArrivesOverAFewSteps) {
    view_->setContentOffset({0, -50}, true);
    // Asking for the animation moves nothing by itself; the offset first changes when the engine
    // steps.
    EXPECT_EQ(offsetY(), -200.0f);
    headless.step(3);
    EXPECT_GT(offsetY(), -200.0f);
    EXPECT_LT(offsetY(), -50.0f);
    // With the three steps already taken this runs past the end of the animation, so the offset
    // must be exactly the target and not merely near it.
    headless.advance(ScrollView::kAnimatedOffsetSeconds);
    EXPECT_EQ(offsetY(), -50.0f);
    EXPECT_FALSE(view_->isMoving());
}

TEST_F(ScrollViewTest, ATapReachesTheButtonInsideTheContent) {
    headless.tap({240, 300});
    EXPECT_EQ(taps_, 1);
    // A finger that trembles less than the drag threshold still taps and scrolls nothing.
    headless.drag({{240, 300}, {243, 304}, {240, 302}});
    EXPECT_EQ(taps_, 2);
    EXPECT_EQ(offsetY(), -200.0f);
}

TEST_F(ScrollViewTest, ADragScrollsWithTheFingerAndCancelsTheButton) {
    headless.touchDown({240, 300});
    EXPECT_TRUE(button_->isSelected());
    // Six moves of 10 points carry the finger up 60, and the content follows in full: -200 + 60 =
    // -140. The distance spent on passing the drag threshold is not lost.
    for (float y = 310; y <= 360; y += 10) {
        headless.touchMove({240, y});
    }
    EXPECT_TRUE(view_->isDragging());
    EXPECT_FALSE(button_->isSelected());
    EXPECT_FLOAT_EQ(offsetY(), -140.0f);
    // Sideways, then back onto the button (which moved up with the content): the view only
    // scrolls vertically, and the button has lost the touch for good.
    headless.touchMove({300, 360});
    EXPECT_FLOAT_EQ(view_->contentOffset().x, 0.0f);
    headless.touchMove({240, 360});
    EXPECT_FALSE(button_->isSelected());
    headless.step(10);  // The finger rests, so nothing is thrown.
    headless.touchUp({240, 360});
    EXPECT_EQ(taps_, 0);
    // A tenth of a second is six steps, too few for a coast to die away unnoticed.
    EXPECT_TRUE(settle(0.1f));
    EXPECT_FLOAT_EQ(offsetY(), -140.0f);
}

TEST_F(ScrollViewTest, AThrownContentCoastsAfterReleaseAndStops) {
    std::vector<Vec2> path;
    // Nine points 5 apart, with no rest before the release, so the content still has speed when
    // the finger lifts.
    for (float y = 300; y <= 340; y += 5) {
        path.push_back({240, y});
    }
    headless.drag(path);
    const float released = offsetY();
    EXPECT_TRUE(view_->isMoving());
    headless.step(10);
    EXPECT_GT(offsetY(), released + 10.0f);
    ASSERT_TRUE(settle());
    const float rest = offsetY();
    // Resting below 0 shows that the content slowed down by itself; had it run into the top end it
    // would have come to rest at exactly 0.
    EXPECT_LT(rest, 0.0f);
    headless.step(30);
    EXPECT_EQ(offsetY(), rest);
    EXPECT_EQ(taps_, 0);
}

TEST_F(ScrollViewTest, ContentPulledPastAnEndSpringsBackToIt) {
    struct Case {
        const char* name;
        float startOffset, fingerFrom, fingerTo, end;
    };
    const Case cases[] = {
        {"bottom end", -200, 600, 500, -200},
        {"top end", 0, 300, 400, 0},
        {"thrown past the top", -100, 200, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one view, so each sets its own start; the case before has settled by
        // then.
        view_->setContentOffset({0, c.startOffset});
        headless.touchDown({240, c.fingerFrom});
        const float step = (c.fingerTo - c.fingerFrom) / 10;
        for (int i = 1; i <= 10; ++i) {
            headless.touchMove({240, c.fingerFrom + step * i});
        }
        // Only the cases that start at an end are past it for the whole drag. From -200 a finger
        // going down 100 gives -250, and from 0 one going up 100 gives 50. The thrown case covers
        // its first 100 points at full speed, so the halving does not fit it.
        if (c.startOffset == c.end) {
            // Past the end the content follows the finger at half speed.
            EXPECT_NEAR(offsetY(), c.end + (c.fingerTo - c.fingerFrom) / 2, 0.01f);
        }
        headless.touchUp({240, c.fingerTo});
        ASSERT_TRUE(settle(1.5f));
        EXPECT_EQ(offsetY(), c.end);
    }
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsHardAtTheEnds) {
    view_->setBounceable(false);
    // Pulls 100 points further down from the bottom end, where with bounce the content would
    // follow to -250.
    headless.drag({{240, 600}, {240, 550}, {240, 500}});
    EXPECT_EQ(offsetY(), -200.0f);
    // The finger climbs 500 points with only 200 left to scroll, so both the drag and the throw
    // after it must be held at 0.
    headless.drag({{240, 200}, {240, 400}, {240, 600}, {240, 700}});
    EXPECT_TRUE(settle());
    EXPECT_EQ(offsetY(), 0.0f);
}

TEST_F(ScrollViewTest, AButtonDrawnOverTheViewKeepsItsTouches) {
    int backTaps = 0;
    MenuItemSprite* back = MenuItemSprite::create(solidSprite(100, 50, {255, 0, 0, 255}), nullptr,
                                                  [&backTaps](MenuItem*) { ++backTaps; });
    back->setPosition(240, 300);  // Right over the row's button.
    // Order 5 in the shop's layer lies above the view's 3, which is what gives this button the
    // touch first. The finger strays 40 points and returns, far enough to scroll if the view had
    // the touch.
    headless.scene()->children()[0]->addChild(Menu::createWithItems({back}), 5);
    headless.drag({{240, 300}, {240, 340}, {240, 300}});
    EXPECT_EQ(offsetY(), -200.0f);
    EXPECT_EQ(backTaps, 1);
    EXPECT_EQ(taps_, 0);
}

// A small window at (140, 300) onto red content: nothing shows, or takes a tap, outside it.
TEST_F(ScrollViewTest, ContentOutsideTheViewIsClippedAndTakesNoTouches) {
    Layer* screen = Layer::create();
    Node* content = Node::create();
    Sprite* red = solidSprite(400, 400, {255, 0, 0, 255});
    red->setPosition(200, 200);
    content->addChild(red);
    int taps = 0;
    MenuItem* hidden = MenuItem::create([&taps](MenuItem*) { ++taps; });
    // The item has no picture, so its size alone makes the area that can be tapped, the same
    // square as the red sprite.
    hidden->setContentSize({400, 400});
    hidden->setPosition(200, 200);
    content->addChild(Menu::createWithItems({hidden}));
    ScrollView* window = ScrollView::create({200, 200}, content);
    window->setContentSize({400, 400});
    window->setPosition(140, 300);
    screen->addChild(window);
    // This scene takes the place of the fixture's, so the test works with its own window and
    // counter and not with view_ or taps_.
    headless.runInScene(screen);

    const enginetest::Image frame = capture("clipped");
    const Color4B red4{255, 0, 0, 255};
    const Color4B black{0, 0, 0, 255};
    // The window spans x 140 to 340 and y 300 to 500. The samples lie a point or two to either
    // side of its edges, so a clip that is off by a few points shows up.
    EXPECT_EQ(pixelAt(frame, 141, 301), red4);
    EXPECT_EQ(pixelAt(frame, 338, 498), red4);
    EXPECT_EQ(pixelAt(frame, 138, 400), black);
    EXPECT_EQ(pixelAt(frame, 342, 400), black);
    EXPECT_EQ(pixelAt(frame, 240, 298), black);
    EXPECT_EQ(pixelAt(frame, 240, 502), black);

    // 50 points above the window's top edge at 500; the second tap hits its centre and shows that
    // the item does answer.
    headless.tap({240, 550});
    EXPECT_EQ(taps, 0);
    headless.tap({240, 400});
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace engine
