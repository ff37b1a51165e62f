/*
 * Builds a banner node out of sprites and lets its own action sequence end it. myInit does the
 * work in one go: it adds the parts, swaps the music for an alarm, then queues slide in, wait,
 * slide out and endAction. With 0.5, 2 and 0.5 s, the boss music starts about 3 s after the slide
 * begins.
 */
#include "Classes/battle/bosses/BossAppear.h"

#include <cstdio>

#include "Classes/battle/Mediator.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AnimatePacker.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kScreenWidth = 480.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kShownSeconds = 2.0f;

engine::Sprite* addPart(engine::Node& banner, const char* frame, engine::Vec2 position) {
    engine::Sprite* part = engine::Sprite::createWithSpriteFrameName(frame);
    part->setPosition(position);
    banner.addChild(part);
    return part;
}
}  // namespace

BossAppear* BossAppear::spriteInit(int sheet, int kind) {
    return engine::createWith<BossAppear>(
        [&](BossAppear& banner) { return banner.myInit(sheet, kind); });
}

bool BossAppear::myInit(int sheet, int kind) {
    if (!Node::init()) {
        return false;
    }
    addPart(*this, "boss_panel.png", {240.0f, 580.0f});
    engine::Sprite* warning = addPart(*this, "boss_apper_0.png", {120.0f, 555.0f});
    // Without the animation the sign still shows, only unflashing.
    if (engine::Animate* flash = Singleton<AnimatePacker>::getInstance()->getAnimate("appear")) {
        warning->runAction(engine::RepeatForever::create(flash));
    }
    Common::stopBGMusic();
    Common::playEffect("boss_tip2.mp3");

    char frame[32];
    std::snprintf(frame, sizeof frame, "blv_%d_%d.png", sheet, kind);
    addPart(*this, frame, {145.0f, 615.0f});
    std::snprintf(frame, sizeof frame, "bname_%d_%d.png", sheet, kind);
    engine::Sprite* name = addPart(*this, frame, {0.0f, 580.0f});
    // The width is known only once the sprite exists; this puts the name's right edge on the
    // screen's: 200 wide gives x = 380.
    name->setPositionX(kScreenWidth - name->contentSize().width / 2.0f);

    // Both moves are relative, so the start matters: from 480 to 0, then on to -480.
    setPositionX(kScreenWidth);
    runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, {-kScreenWidth, 0.0f}),
                                       engine::DelayTime::create(kShownSeconds),
                                       engine::MoveBy::create(kSlideSeconds, {-kScreenWidth, 0.0f}),
                                       engine::CallFunc::create([this] { endAction(); })));

    Singleton<Mediator>::getInstance()->BoomBoom();
    return true;
}

void BossAppear::endAction() {
    Common::playBG("boss_bgm.ogg");
    // Comes last, since removal may free the banner.
    removeFromParentAndCleanup(true);
}
