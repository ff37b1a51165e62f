/*
 * Builds a pick-up, moves it each frame and pays out when it is collected. setReomve is the
 * collecting path: applyEffect acts on the hero through the Mediator and may call showName, then
 * the score is raised and the item marked dead. The hero's position is fetched anew for each use
 * and may be absent, in which case the item just falls and a power-up has no effect.
 */
#include "Classes/battle/hero/PropItem.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/hero/PropName.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AnimatePacker.h"
#include "engine/action/Actions.h"

namespace {

struct KindLook {
    const char* frame;
    const char* animation;  // The gems sparkle; the power-ups turn a halo instead.
    float fall;             // Points per frame.
};

// Indexed by kind, so the order must match the case numbers in applyEffect.
constexpr std::array<KindLook, PropItem::kKinds> kLooks{{
    {"star_0.png", "star", 1.5f},
    {"blue_0.png", "blue", 5.0f},
    {"red_0.png", "red", 5.0f},
    {"2s_bullet.png", nullptr, 1.5f},
    {"4s_bullet.png", nullptr, 1.5f},
    {"b_bullet.png", nullptr, 1.5f},
    {"f_bullet.png", nullptr, 1.5f},
    {"h_bullet.png", nullptr, 1.5f},
    {"a_bullet.png", nullptr, 1.5f},
    {"ct_icon.png", nullptr, 1.5f},
    {"dun_icon.png", nullptr, 1.5f},
    {"lj_icon.png", nullptr, 1.5f},
}};

const engine::Size kBox{66.0f, 49.5f};
constexpr float kMagnetPull = 8.0f;
// Seconds the magnet pick-up adds to a magnet that is already on.
constexpr float kMagnetExtension = -2.5f;

Mediator& mediator() {
    return *Singleton<Mediator>::getInstance();
}

}  // namespace

PropItem* PropItem::PItemInit(int kind, engine::Vec2 position) {
    return engine::createAutoreleased<PropItem>(kind, position);
}

bool PropItem::init(int kind, engine::Vec2 position) {
    // Keeps the kLooks lookup below within the table.
    if (kind < 0 || kind >= kKinds) {
        return false;
    }
    myInit();
    kind_ = kind;
    type_ = EntityType::kUntouchable;
    attack_ = 0.0f;
    const KindLook& look = kLooks[kind];
    stepY_ = look.fall;
    initWithSpriteFrameName(look.frame);
    if (look.animation != nullptr) {
        if (engine::Animate* sparkle =
                Singleton<AnimatePacker>::getInstance()->getAnimate(look.animation)) {
            runAction(engine::RepeatForever::create(sparkle));
        }
    } else {
        // The halo is a child, so it is centred in the item's own coordinates and follows it; z -1
        // draws it behind the image. It makes one turn per second.
        halo_ = engine::Sprite::createWithSpriteFrameName("prop_item.png");
        halo_->setPosition(contentSize().width / 2.0f, contentSize().height / 2.0f);
        halo_->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
        addChild(halo_, -1);
    }
    setPosition(position);
    return true;
}

void PropItem::tick(float) {
    // Taken before the move, so the bottom-edge test at the end judges last frame's height: an
    // item that sinks to -16.5 or lower dies one frame later.
    const float startY = positionY();
    // Asked on every use: the hero may have died or left with its battle since the item fell.
    const std::optional<engine::Vec2> hero = mediator().heroPosition();
    if (GameDate::isMagnet && hero) {
        const engine::Vec2 away = position() - *hero;
        if (std::hypot(away.x, away.y) <= kMagnetReach) {
            // The swapped arguments measure the angle from the vertical, so sine belongs to x and
            // cosine to y. An item 300 right of and 400 above the hero is 500 away and moves by
            // (-4.8, -6.4), 8 points towards him.
            const float a = std::atan2(away.x, away.y);
            setPosition(positionX() - kMagnetPull * std::sin(a),
                        positionY() - kMagnetPull * std::cos(a));
        }
    } else {
        setPositionY(positionY() - stepY_);
    }
    if (startY + kBox.height / 3.0f <= 0.0f) {
        dead_ = true;
    }
}

engine::Rect PropItem::getCollisionRect() const {
    return engine::Rect::centredOn(position(), kBox);
}

void PropItem::setReomve(bool, float) {
    // A second hit on an item already dead must not pay again.
    if (dead_) {
        return;
    }
    applyEffect();
    // Comes on top of what applyEffect adds: a gem brings 10 in all, a power-up 5, even if there
    // was no hero to receive it. The score must be final before showScore below.
    GameDate::score += 5;
    dead_ = true;
    mediator().showScore();
}

// Ends the item without effect, score or sound.
void PropItem::attakcEnd() {
    dead_ = true;
}

void PropItem::applyEffect() {
    // Gems return before the hero is looked up, since their score and sound do not depend on him.
    if (kind_ <= 2) {
        GameDate::score += 5;
        Common::playEffect(kind_ == 0 ? "propitem.ogg" : "bule_red.ogg");
        return;
    }
    const Mediator& battle = mediator();
    const std::optional<engine::Vec2> hero = battle.heroPosition();
    if (!hero) {
        return;
    }
    switch (kind_) {
        case 3:
        case 4:
            // Kind 3 boosts by 1 step, kind 4 by 2.
            battle.boostHeroShot(kind_ - 2);
            Common::playEffect("otherbullet.ogg");
            showName(kind_, *hero);
            break;
        case 5:
            battle.changeHeroShot(1);
            Common::playEffect("h_bullet.mp3");
            break;
        case 6:
        case 7:
        case 8:
            Common::playEffect("otherbullet.ogg");
            // Shot types 2, 3, then 0.
            battle.changeHeroShot((kind_ - 4) % 4);
            Common::playEffect("h_bullet.mp3");
            break;
        case 9:
            Common::playEffect("propitem.ogg");
            // Name numbers differ from kinds here: kinds 9, 10 and 11 show names 8, 9 and 10,
            // while 3 and 4 use their own number.
            showName(8, *hero);
            battle.extendHeroMagnet(kMagnetExtension);
            break;
        case 10:
            showName(9, *hero);
            battle.shieldHero();
            Common::playEffect("wudi.ogg");
            break;
        // Only kind 11 gets here: init limits kinds to 0..11, gems have returned and 3 to 10 have
        // their cases.
        default:
            battle.spreadHeroWings();
            Common::playEffect("skillwing.ogg");
            showName(10, *hero);
            break;
    }
}

void PropItem::showName(int nameKind, engine::Vec2 heroPosition) const {
    engine::Node* layer = parent();
    if (layer == nullptr) {
        return;
    }
    // Both would stand at the hero, one over the other: the newest name says what changed.
    for (engine::Node* child : std::vector<engine::Node*>(layer->children())) {
        // The loop walks a copy of the child list because removal changes the layer's own.
        if (dynamic_cast<PropName*>(child) != nullptr) {
            child->removeFromParentAndCleanup(true);
        }
    }
    if (PropName* name = PropName::PNameInit(heroPosition, nameKind)) {
        layer->addChild(name, 6);
    }
}
