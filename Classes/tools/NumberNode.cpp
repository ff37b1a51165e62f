/*
 * Draws a number as a row of digit sprites with a minus sign in front, then lets it rise and
 * remove itself. Setup stores the name pattern and digit scale first, because the rebuild reads
 * both. Each rebuild replaces the children, sets the content size from the digits alone and
 * restarts the timed sequence, whose last step detaches the node from its parent.
 */
#include "Classes/tools/NumberNode.h"

#include <string>

#include "Classes/foundation/Common.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

NumberNode* NumberNode::create(int value, const char* imageName, float digitScale) {
    return engine::createAutoreleased<NumberNode>(value, imageName, digitScale);
}

void NumberNode::showSpentGold(engine::Node* parent, int price, engine::Vec2 at) {
    NumberNode* spent = create(price, "num_jian_%d.png", 1.0f);
    if (spent != nullptr && parent != nullptr) {
        spent->setPosition(at);
        parent->addChild(spent, 10);
    }
}

bool NumberNode::init(int value, const char* imageName, float digitScale) {
    if (!Node::init()) {
        return false;
    }
    Common::playEffect("paygold.ogg");
    imageName_ = imageName != nullptr ? imageName : "";
    digitScale_ = digitScale;
    updateNumber(value);
    setAnchorPoint(0.5f, 0.5f);
    return true;
}

void NumberNode::updateNumber(int value) {
    removeAllChildren();
    // Callers pass prices; a negative value shows its digits rather than '-' frames.
    unsigned remaining =
        value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    float x = 0.0f;
    float height = 0.0f;
    // The body runs before the test, so 0 still gets one digit. For 250 it places 0, 5, then 2;
    // with steps of 20, x ends at -60 and the width is 60.
    do {
        engine::Sprite* digit =
            engine::Sprite::createWithSpriteFrameName(digitFrame(remaining % 10));
        digit->setAnchorPoint({0.0f, 0.0f});
        x -= digit->contentSize().width * digitScale_;
        digit->setPosition(x, 0.0f);
        addChild(digit);
        height = digit->contentSize().height;
        remaining /= 10;
    } while (remaining != 0);
    setContentSize({-x, height});

    engine::Sprite* minus = engine::Sprite::createWithSpriteFrameName("jian.png");
    minus->setPosition(x - 20.0f, height * 0.5f);
    addChild(minus);

    // A rise still running would add its movement to the new one and remove the node early.
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                       engine::MoveBy::create(0.5f, {0.0f, 120.0f}),
                                       engine::CallFunc::create([this] { endAction(); })));
}

std::string NumberNode::digitFrame(unsigned digit) const {
    // The pattern's one %d, substituted by hand so that the pattern is never a format string.
    std::string name = imageName_;
    const std::size_t slot = name.find("%d");
    if (slot != std::string::npos) {
        name.replace(slot, 2, std::to_string(digit));
    }
    return name;
}

void NumberNode::setAnchorPoint(float x, float y) {
    // With digits spanning -60 to 0, x = 0.5 becomes -0.5, which is -30, their middle.
    Node::setAnchorPoint({x - 1.0f, y});
}

void NumberNode::endAction() {
    removeFromParent();
}
