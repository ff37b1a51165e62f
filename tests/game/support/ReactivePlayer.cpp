#include "tests/game/support/ReactivePlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/bosses/BossPlane.h"
#include "Classes/battle/enemies/FireRocket.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/battle/hero/PropItem.h"
#include "Classes/battle/overlays/GuideLayer.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/Singleton.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

constexpr Vec2 kShotLevelButton{446.0f, 775.0f};
constexpr Vec2 kBombButton{50.0f, 50.0f};
constexpr Vec2 kLightButton{430.0f, 50.0f};
constexpr int kSteerFinger = 0;
constexpr int kTapFinger = 1;
// Where the plane may go: clear of the HUD's rows at the top and bottom.
constexpr float kLeft = 40.0f;
constexpr float kRight = 440.0f;
constexpr float kLow = 70.0f;
constexpr float kHigh = 620.0f;
constexpr float kCruise = 150.0f;
// How far ahead it looks, in steps, and how much room it leaves round its plane.
constexpr int kLookAhead = 30;
constexpr int kLookEvery = 3;
constexpr float kMargin = 6.0f;
constexpr float kPlaneRoom = 24.0f;
constexpr float kPlaneWeight = 8.0f;
// A warned missile's column, from the warning to the bottom: the missile's width and this.
constexpr float kColumnRoom = 6.0f;
// A missile costs the hero more than its hit points.
constexpr float kColumnWeight = 25.0f;
// A shot first seen this frame is taken to fall like most shots.
constexpr Vec2 kUnknownStep{0.0f, -3.0f};
// Danger it cannot get out of: time for a bomb, at most every two seconds.
constexpr float kHopeless = 0.6f;
constexpr long kBombEvery = 120;
constexpr long kSalvoEvery = 600;

Mediator& mediator() {
    return *Singleton<Mediator>::getInstance();
}

Vec2 centre(const Rect& box) {
    return {box.midX(), box.midY()};
}

Vec2 clampToField(Vec2 point) {
    return {std::clamp(point.x, kLeft, kRight), std::clamp(point.y, kLow, kHigh)};
}

}  // namespace

ReactivePlayer::Frame ReactivePlayer::look() const {
    Frame frame;
    Mediator& m = mediator();
    if (HeroPlane* hero = m.getHeroPlane()) {
        frame.hero = hero->position();
        heroHit_ = hero->getCollisionRect().size;
    }
    for (EnemySpriteModel* shot : m.enemyFire()) {
        if (shot->isDead() || dynamic_cast<PropItem*>(shot) != nullptr) {
            continue;
        }
        // The warning says where a missile will fall, and a falling one keeps to its column: the
        // column below it is to be left.
        if (auto* missile = dynamic_cast<FireRocket*>(shot)) {
            const bool warned =
                missile->warning() != nullptr && missile->warning()->parent() != nullptr;
            if (missile->isLaunched() || warned) {
                const float top =
                    missile->isLaunched() ? missile->positionY() : missile->warning()->positionY();
                const float width = missile->getCollisionRect().size.width + 2 * kColumnRoom;
                frame.things.push_back(
                    {nullptr, Rect(missile->positionX() - width / 2.0f, 0.0f, width, top), true});
            }
            continue;
        }
        const Rect box = shot->getCollisionRect();
        if (box.size.width > 0.0f && box.size.height > 0.0f) {
            frame.things.push_back({shot, box, false});
        }
    }
    for (EnemySpriteModel* enemy : m.enemies()) {
        if (enemy->isDead()) {
            continue;
        }
        frame.boss = frame.boss || dynamic_cast<BossPlane*>(enemy) != nullptr;
        const Rect box = enemy->getCollisionRect();
        if (box.size.width > 0.0f && box.size.height > 0.0f) {
            frame.things.push_back({enemy, box, true});
        }
    }
    return frame;
}

float ReactivePlayer::danger(const std::vector<Coming>& coming, Vec2 from, Vec2 to,
                             Size hit) const {
    const Vec2 way = to - from;
    const float length = way.length();
    float sum = 0.0f;
    for (int k = kLookEvery; k <= kLookAhead; k += kLookEvery) {
        const float travelled = std::min(length, kMostMove * static_cast<float>(k));
        const Vec2 at = length > 0.0f ? from + way * (travelled / length) : from;
        const Rect plane = Rect::centredOn(at, {hit.width + 2 * kMargin, hit.height + 2 * kMargin});
        const float soon = 1.0f / (1.0f + 0.08f * static_cast<float>(k));
        for (const Coming& thing : coming) {
            const Vec2 moved = thing.step * static_cast<float>(kReactionSteps + k);
            // A plane steers and rams for far more than a shot: it gets a wide berth.
            const float room = thing.body ? kPlaneRoom : 0.0f;
            const Rect there(thing.box.origin + moved - Vec2(room, room),
                             {thing.box.size.width + 2 * room, thing.box.size.height + 2 * room});
            if (plane.intersectsRect(there)) {
                sum += soon * (thing.still ? kColumnWeight : thing.body ? kPlaneWeight : 1.0f);
            }
        }
    }
    return sum;
}

Vec2 ReactivePlayer::choose(const Frame& seen, const Frame& before, Vec2 hero) {
    std::vector<Coming> coming;
    coming.reserve(seen.things.size());
    float aimX = 240.0f;
    float nearest = 1e9f;
    for (const Seen& thing : seen.things) {
        // A missile's column stands still (its id is null).
        Vec2 step = thing.id == nullptr ? Vec2() : kUnknownStep;
        for (const Seen& earlier : before.things) {
            if (thing.id == nullptr) {
                break;
            }
            if (earlier.id == thing.id) {
                step = centre(thing.box) - centre(earlier.box);
                break;
            }
        }
        coming.push_back({thing.box, step, thing.body, thing.id == nullptr});
        // Under the nearest plane, where the plane's own fire meets it.
        if (thing.body) {
            const float d = std::fabs(centre(thing.box).y - hero.y);
            if (d < nearest) {
                nearest = d;
                aimX = centre(thing.box).x;
            }
        }
    }
    const Size hit = heroHit_;
    Vec2 best = hero;
    float bestScore = 1e30f;
    float bestDanger = 0.0f;
    const auto consider = [&](Vec2 target) {
        target = clampToField(target);
        const float risk = danger(coming, hero, target, hit);
        const float score = risk * 10.0f + 0.004f * std::fabs(target.x - aimX) +
                            0.004f * std::fabs(target.y - kCruise) +
                            0.002f * (target - hero).length();
        if (score < bestScore) {
            bestScore = score;
            best = target;
            bestDanger = risk;
        }
    };
    // Round the plane, and across the whole row it flies in (the gaps between missiles' columns
    // are narrow).
    constexpr float kRadii[] = {0.0f, 25.0f, 50.0f, 80.0f, 120.0f};
    constexpr int kDirections = 16;
    for (float radius : kRadii) {
        for (int i = 0; i < (radius == 0.0f ? 1 : kDirections); ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / kDirections;
            consider(hero + Vec2(std::cos(a), std::sin(a)) * radius);
        }
    }
    for (float x = kLeft; x <= kRight; x += 6.0f) {
        consider({x, hero.y});
    }
    Vec2 move = best - hero;
    if (move.length() > kMostMove) {
        move = move * (kMostMove / move.length());
    }
    if (bestDanger > kHopeless && steps_ - lastBomb_ > kBombEvery &&
        Common::getCountForKey("boom") > 0) {
        tapLater(kBombButton);
        lastBomb_ = steps_;
    }
    return move;
}

void ReactivePlayer::tapLater(Vec2 point) {
    taps_.emplace_back(steps_, point);
}

void ReactivePlayer::takeLessons() {
    auto* guide = headless_.findFirst<GuideLayer>();
    if (guide == nullptr || !guide->isWaiting()) {
        lessonSeenAt_ = -1;
        return;
    }
    if (lessonSeenAt_ < 0) {
        lessonSeenAt_ = steps_;
    }
    if (steps_ - lessonSeenAt_ != kReactionSteps) {
        return;
    }
    switch (guide->step()) {
        case GuideLayer::kShotLevelLesson:
            tapLater(kShotLevelButton);
            break;
        case GuideLayer::kBombLesson:
            tapLater(kBombButton);
            break;
        default:
            tapLater(kLightButton);
            break;
    }
}

void ReactivePlayer::play() {
    ++steps_;
    const Frame now = look();
    frames_.push_back(now);
    while (frames_.size() > kReactionSteps + 2) {
        frames_.pop_front();
    }
    if (!fingerDown_) {
        finger_ = now.hero;
        headless_.touchDown(finger_, kSteerFinger);
        fingerDown_ = true;
        return;
    }
    takeLessons();
    // A tap is down one step and up the next.
    for (auto tap = taps_.begin(); tap != taps_.end();) {
        if (tap->first == steps_ - 1) {
            headless_.touchDown(tap->second, kTapFinger);
            ++tap;
        } else if (tap->first == steps_ - 2) {
            headless_.touchUp(tap->second, kTapFinger);
            tap = taps_.erase(tap);
        } else {
            ++tap;
        }
    }

    Vec2 move;
    if (frames_.size() == kReactionSteps + 2) {
        const Frame& seen = frames_[1];
        const Frame& before = frames_[0];
        // Where its plane is now, as far as it knows: where it saw it, plus what it did since.
        Vec2 hero = seen.hero;
        for (const Vec2& done : moves_) {
            hero = hero + done;
        }
        move = choose(seen, before, clampToField(hero));
        if (seen.boss && steps_ - lastSalvo_ > kSalvoEvery && Common::getCountForKey("light") > 0) {
            tapLater(kLightButton);
            lastSalvo_ = steps_;
        }
    }
    moves_.push_back(move);
    while (moves_.size() > kReactionSteps) {
        moves_.pop_front();
    }
    if (move.length() > 0.0f) {
        finger_ = finger_ + move;
        headless_.touchMove(finger_, kSteerFinger);
    }
}

void ReactivePlayer::release() {
    if (fingerDown_) {
        headless_.touchUp(finger_, kSteerFinger);
        fingerDown_ = false;
    }
}
