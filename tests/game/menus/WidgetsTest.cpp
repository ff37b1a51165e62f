/*
 * Runs the HUD's number, tip and finger widgets in a headless scene and checks what they show,
 * where they stand and when they go. The fixture loads the frames, shows a scene and gives it a
 * layer. A test creates a widget, adds it to that layer and moves time on with headless.advance,
 * reading position, frame and parent between the moves. A parent of null is the sign that a widget
 * has removed itself, so a RefPtr holds it wherever it is read after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/tools/NumberNode.h"
#include "Classes/tools/Tip.h"
#include "Classes/tools/finger.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/GameTest.h"

namespace {

engine::SpriteFrame* frame(const std::string& name) {
    return engine::SpriteFrameCache::instance().spriteFrameByName(name);
}

// The widgets' frames are on the HUD sheet (and the shop's).
class Widgets : public gametest::GameTest {
protected:
    // The sheet goes in before a test creates a widget, because frames are looked up by name. The
    // layer hangs under the shown scene so that advancing time reaches the widgets.
    Widgets() {
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("hud.plist");
        engine::Scene* scene = show(engine::Scene::create());
        layer = engine::Layer::create();
        scene->addChild(layer);
    }
    engine::Layer* layer = nullptr;
};

// A number's children mix digits with the minus sign, and only the frame tells them apart. The
// order of children() is kept, since the tests read a digit's place from its index.
std::vector<engine::Sprite*> digitsOf(const NumberNode& number) {
    std::vector<engine::Sprite*> digits;
    for (engine::Node* child : number.children()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite != nullptr && sprite->displayFrame() != frame("jian.png")) {
            digits.push_back(sprite);
        }
    }
    return digits;
}

engine::Sprite* minusOf(const NumberNode& number) {
    for (engine::Node* child : number.children()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite != nullptr && sprite->displayFrame() == frame("jian.png")) {
            return sprite;
        }
    }
    return nullptr;
}

TEST_F(Widgets, SpentGoldShowsMinusAndDigitsRisesAndGoes) {
    // Set before create(), because the effect list is read before the number has a parent.
    Common::setPlayMusic(1, true);
    // Held, so that the node can be looked at after it has removed itself.
    const engine::RefPtr<NumberNode> number = NumberNode::create(2000, "num_jian_%d.png", 1.0f);
    EXPECT_EQ(engine::AudioEngine::instance().recentEffects(),
              std::deque<std::string>{"paygold.ogg"});
    number->setPosition(380, 700);
    layer->addChild(number.get(), 10);

    const std::vector<engine::Sprite*> digits = digitsOf(*number);
    ASSERT_EQ(digits.size(), 4u);
    const float width = frame("num_jian_0.png")->originalSize().width;
    const float height = frame("num_jian_0.png")->originalSize().height;
    // Least significant digit first, laid leftwards from the origin.
    EXPECT_EQ(digits[0]->displayFrame(), frame("num_jian_0.png"));
    // 2000 gives the digits 0, 0, 0, 2 in that order, so index 3 is the 2, four widths left of the
    // origin.
    EXPECT_EQ(digits[3]->displayFrame(), frame("num_jian_2.png"));
    EXPECT_FLOAT_EQ(digits[0]->positionX(), -width);
    EXPECT_FLOAT_EQ(digits[3]->positionX(), -4 * width);
    EXPECT_EQ(number->contentSize(), engine::Size(4 * width, height));
    ASSERT_NE(minusOf(*number), nullptr);
    EXPECT_EQ(minusOf(*number)->position(), engine::Vec2(-4 * width - 20, height * 0.5f));
    // The digits lie at negative x, so the anchor is negative too: -0.5 of four widths puts the
    // position at local x = -2 widths.
    EXPECT_EQ(number->anchorPoint(), engine::Vec2(-0.5f, 0.5f));
    // Centred on its position: the digits span position.x ± two digits.
    EXPECT_FLOAT_EQ(number->convertToWorldSpace({-4 * width, 0}).x, 380 - 2 * width);

    // Three looks at one run: still at rest after 0.3 s, about 60 higher after 0.55 s, removed by
    // 0.8 s.
    headless.advance(0.3f);
    EXPECT_FLOAT_EQ(number->positionY(), 700.0f);
    headless.advance(0.25f);
    EXPECT_NEAR(number->positionY(), 760.0f, 1.0f);
    headless.advance(0.25f);
    EXPECT_EQ(number->parent(), nullptr);

    NumberNode* one = NumberNode::create(7, "num_jian_%d.png", 1.0f);
    ASSERT_EQ(digitsOf(*one).size(), 1u);
    EXPECT_EQ(digitsOf(*one)[0]->displayFrame(), frame("num_jian_7.png"));
    EXPECT_FLOAT_EQ(minusOf(*one)->positionX(), -width - 20);
}

TEST_F(Widgets, TipsSlideInWaitAndLeaveEvenWhenTheyOverlap) {
    const engine::RefPtr<Tip> first = Tip::create(0);
    layer->addChild(first.get(), 10);
    EXPECT_EQ(first->position(), engine::Vec2(240, -20));
    EXPECT_EQ(first->displayFrame(), frame("gold_unable.png"));
    // The second tip starts 0.15 s behind, so the two overlap. The first is gone by 1.6 s, when
    // the second is 1.45 s old and still there; 0.15 s later it has gone too.
    headless.advance(0.15f);
    const engine::RefPtr<Tip> second = Tip::create(0);
    layer->addChild(second.get(), 10);
    headless.advance(0.15f);
    EXPECT_NEAR(first->positionY(), 240.0f, 0.01f);
    headless.advance(1.0f);
    EXPECT_NEAR(first->positionY(), 240.0f, 0.01f);
    EXPECT_NEAR(second->positionY(), 240.0f, 0.01f) << "both at the same place";
    headless.advance(0.3f);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_NE(second->parent(), nullptr);
    headless.advance(0.15f);
    EXPECT_EQ(second->parent(), nullptr);
}

TEST_F(Widgets, FingersPointAtTheirButtonBlinkAndClearTheFlag) {
    struct Case {
        int kind;
        const char* frame;
        engine::Vec2 at;
    };
    // Kind 0 is expected to look and stand just like kind 2.
    const std::vector<Case> cases = {{1, "finger_1.png", {446, 700}},
                                     {2, "finger_0.png", {50, 110}},
                                     {3, "finger_0.png", {430, 110}},
                                     {0, "finger_0.png", {50, 110}}};
    for (const Case& c : cases) {
        // Raised anew in each round, as the finger before has lowered it; otherwise the last check
        // would prove nothing.
        GameDate::isFinger = true;
        const engine::RefPtr<finger> hint = finger::create(c.kind);
        layer->addChild(hint.get(), 7);
        EXPECT_EQ(hint->displayFrame(), frame(c.frame)) << c.kind;
        EXPECT_EQ(hint->position(), c.at) << c.kind;
        // 2.9 s and then 0.1 s more pin the removal and the lowered flag to the same short span.
        headless.advance(2.9f);
        EXPECT_TRUE(GameDate::isFinger);
        EXPECT_NE(hint->parent(), nullptr);
        headless.advance(0.1f);
        EXPECT_EQ(hint->parent(), nullptr) << c.kind;
        EXPECT_FALSE(GameDate::isFinger);
    }
}

}  // namespace
