// The controller's entry points for the enemy side: the wave patterns, the rocket wave, the
// after-boss phase, the big enemies and the pick-ups. The clocks and the collision pass call
// them on their schedule.

#include <array>

#include "Classes/battle/Mediator.h"
#include "Classes/battle/Play.h"
#include "Classes/battle/enemies/Enemy1.h"
#include "Classes/battle/enemies/Enemy2.h"
#include "Classes/battle/enemies/Enemy3.h"
#include "Classes/battle/enemies/Enemy4.h"
#include "Classes/battle/enemies/EnemyA.h"
#include "Classes/battle/enemies/EnemyB.h"
#include "Classes/battle/enemies/EnemyBig1.h"
#include "Classes/battle/enemies/EnemyBig2.h"
#include "Classes/battle/enemies/EnemyBig3.h"
#include "Classes/battle/enemies/EnemyBig4.h"
#include "Classes/battle/enemies/EnemyC.h"
#include "Classes/battle/enemies/EnemyD.h"
#include "Classes/battle/enemies/EnemyE.h"
#include "Classes/battle/enemies/EnemyF.h"
#include "Classes/battle/enemies/EnemyG.h"
#include "Classes/battle/enemies/EnemyH.h"
#include "Classes/battle/enemies/FireRocket.h"
#include "Classes/battle/enemies/GiftEnemy.h"
#include "Classes/battle/hero/PropItem.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/results/WinLayer.h"
#include "Classes/tools/GameRandom.h"
#include "engine/core/FixedStep.h"

namespace {

using engine::Vec2;

constexpr int kRocketColumns = 5;
constexpr float kRocketWaitY = 1100.0f;
// The phase's clock counts up to 0, where the phase ends. After a battle's first or second boss it
// starts at -11, which gives two seconds without gifts before this mark.
constexpr float kGiftQuietStart = -9.0f;  // Before it: the scenery starts to change.
constexpr float kGiftLastVolley = -1.0f;  // After it: a last quiet second.
constexpr float kGiftVolleyInterval = 0.65f;

int coin() {
    return GameRandom::below(2);
}

// A wave's stream: `count` planes of one class that share a start and differ by their index.
template <class T>
void addStream(Mediator& m, int tier, int side, int count, Vec2 start) {
    for (int i = 0; i < count; ++i) {
        m.addESprite(T::EnemyInit(tier, side, i, start), 0);
    }
}

template <class T>
void addOne(Mediator& m, int tier, int side, int index, Vec2 start) {
    m.addESprite(T::EnemyInit(tier, side, index, start), 0);
}

void addDiver(Mediator& m, int tier, Vec2 at) {
    if (EnemyD* diver = EnemyD::EnemyInit(10, tier)) {
        diver->setPosition(at);
        m.addESprite(diver, 0);
    }
}

// The boss of a battle's third stage: the battle ends with the victory banner.
bool isThirdStageBoss(int bossCount) {
    // bossCount_ goes back to 0 with each battle, and the timetable has bosses at entries 1, 4 and
    // 8, so 3 is reached with the boss at 270 s of battle time.
    return bossCount == 3 || bossCount == 6 || bossCount == 9 || bossCount == 12;
}

}  // namespace

// ---- Waves

void Mediator::addEPlane(int pattern, int side) {
    // init() sets the counter to 1, so the first rocket wave takes the place of the ninth call;
    // from the 0 set below, the next one needs ten. The pattern passed to such a call is not
    // spawned, though runWaveClock() has already noted it as the last.
    waveCount_ += 1.0f;
    if (waveCount_ >= 10.0f) {
        addEnemyPlane();
        waveCount_ = 0.0f;
        // The wave after a rocket wave comes a second later than usual.
        waveTime_ = -1.0f;
        return;
    }
    // Some patterns give the next wave a head start.
    waveTime_ = spawnPattern(pattern, side);
}

// The result is the value the wave clock restarts from. With the interval at 3.35 s, 1.0 brings
// the next wave after 2.35 s and 0.0 after the full 3.35 s; each boss event shortens the interval
// by 0.25 s. When the wave clock calls this, the frame's collision passes are over, so the new
// planes first tick in the next frame.
float Mediator::spawnPattern(int pattern, int side) {
    Mediator& m = *this;
    const int t = tier_;
    // runWaveClock() draws below tier_ + 9: tier 1 gets patterns 0 to 9, and 10, 11 and 12 join at
    // tiers 2, 3 and 4.
    switch (pattern) {
        case 0:
            if (coin() == 0) {
                addStream<EnemyA>(m, t, -1, 6, {120.0f, 900.0f});
            } else {
                addStream<EnemyA>(m, t, 1, 6, {360.0f, 900.0f});
            }
            return 0.5f;
        case 1:
            addStream<EnemyB>(m, t, side, 8,
                              side == -1 ? Vec2(-100.0f, 700.0f) : Vec2(580.0f, 700.0f));
            return 1.0f;
        case 2:
            addStream<EnemyC>(m, t, 1, 6, {240.0f, 900.0f});
            addStream<EnemyC>(m, t, -1, 6, {240.0f, 900.0f});
            return 0.8f;
        case 3:
            if (coin() == 0) {
                for (const Vec2 at :
                     {Vec2(240.0f, 900.0f), Vec2(160.0f, 1100.0f), Vec2(320.0f, 1100.0f),
                      Vec2(80.0f, 1300.0f), Vec2(240.0f, 1300.0f), Vec2(400.0f, 1300.0f)}) {
                    addDiver(m, t, at);
                }
            } else {
                for (const Vec2 at : {Vec2(240.0f, 900.0f), Vec2(240.0f, 1200.0f),
                                      Vec2(100.0f, 1050.0f), Vec2(380.0f, 1050.0f)}) {
                    addDiver(m, t, at);
                }
            }
            return 1.0f;
        case 4:
            addOne<EnemyE>(m, t, 0, 0, {160.0f, 900.0f});
            addOne<EnemyE>(m, t, 0, 0, {320.0f, 900.0f});
            return 0.0f;
        case 5: {
            // Three planes in a slanting line: from the left they start at x 120, 240 and 360,
            // otherwise at 360, 240 and 120, each 300 higher than the one before.
            const bool fromLeft = GameRandom::below(100) > 50;
            const float x0 = fromLeft ? 120.0f : 360.0f;
            const float dx = fromLeft ? 120.0f : -120.0f;
            for (int k = 0; k < 3; ++k) {
                const auto fk = static_cast<float>(k);
                addOne<EnemyE>(m, t, -1, 0, {x0 + fk * dx, 900.0f + 300.0f * fk});
            }
            return 0.0f;
        }
        case 6:
            // Draws 1 and 3 share the default, so two of the four draws give the single plane in
            // the middle.
            switch (GameRandom::below(4)) {
                case 2:
                    addOne<EnemyF>(m, t, -1, 0, {100.0f, 900.0f});
                    addOne<EnemyF>(m, t, -1, 0, {380.0f, 900.0f});
                    break;
                case 0:
                    addOne<EnemyF>(m, t, -1, 0, {360.0f, 900.0f});
                    break;
                default:
                    addOne<EnemyF>(m, t, -1, 0, {240.0f, 900.0f});
                    break;
            }
            return 0.0f;
        case 7:
            addStream<EnemyG>(m, t, 1, 5, {coin() == 0 ? 580.0f : -100.0f, 900.0f});
            return 0.8f;
        case 8:
            addOne<EnemyH>(m, t, 1, 0, {180.0f, 900.0f});
            addOne<EnemyH>(m, t, 1, 0, {300.0f, 900.0f});
            return 0.0f;
        case 9:
            addStream<Enemy1>(m, t, 0, 6, {180.0f, 900.0f});
            addStream<Enemy1>(m, t, 1, 6, {300.0f, 900.0f});
            return 0.5f;
        case 10:
            addOne<Enemy2>(m, t, 0, 0, {-100.0f, -100.0f});
            addOne<Enemy2>(m, t, 1, 0, {580.0f, -100.0f});
            addOne<Enemy2>(m, t, 2, 0, {240.0f, 900.0f});
            return 0.8f;
        case 11:
            // Two rows of three, 180 apart, one reaching out past the left edge and the other past
            // the right. The second is the first turned about the screen's centre: x 20, y 160
            // becomes x 460, y 640.
            for (const float x : {20.0f, -160.0f, -340.0f}) {
                addOne<Enemy4>(m, t, 0, 0, {x, 160.0f});
            }
            for (const float x : {460.0f, 640.0f, 820.0f}) {
                addOne<Enemy4>(m, t, 1, 0, {x, 640.0f});
            }
            return 1.0f;
        case 12:
            addOne<Enemy3>(m, t, 0, 0, {-100.0f, 400.0f});
            addOne<Enemy3>(m, t, 0, 1, {-100.0f, 400.0f});
            addOne<Enemy3>(m, t, 1, 0, {580.0f, 400.0f});
            addOne<Enemy3>(m, t, 1, 1, {580.0f, 400.0f});
            return 0.5f;
        default:
            return 0.0f;
    }
}

// ---- The rocket wave

void Mediator::addEnemyPlane() {
    if (GameDate::isBossTime) {
        return;
    }
    // A random arrangement of 1-5 over the columns, drawn column by column.
    std::array<int, kRocketColumns> order{};
    for (int column = 0; column < kRocketColumns; ++column) {
        // Starts as true only to enter the loop. A number an earlier column holds is drawn again:
        // after 3 and 5, the loop repeats until 1, 2 or 4 comes. With as many numbers as columns,
        // a free one is left for each.
        bool taken = true;
        while (taken) {
            order[column] = GameRandom::below(kRocketColumns) + 1;
            taken = false;
            for (int earlier = 0; earlier < column; ++earlier) {
                taken = taken || order[earlier] == order[column];
            }
        }
    }
    // The centres of five columns, each 96 wide, across the 480 of the design area: 48, 144, 240,
    // 336 and 432.
    const auto columnX = [](int column) { return 48.0f + 96.0f * static_cast<float>(column); };
    for (int column = 0; column < kRocketColumns; ++column) {
        // Goes through add() and not addEnemyBullet(), which would place the rocket at z 3 and
        // could put an outline ring on it.
        add(FireRocket::FireRocketInit(order[column], {columnX(column), kRocketWaitY}), 4,
            enemyFire_);
    }
    add(FireRocket::FireRocketInit(6, {columnX(GameRandom::below(kRocketColumns)), kRocketWaitY}),
        3, enemyFire_);
    GameDate::addFinger(2);
}

// ---- The after-boss phase

void Mediator::addGift(float dt) {
    // Outside the phase only the exact value -1 has an effect. runClocks() passes frame times here
    // only while giftPhase_ is set.
    if (!giftPhase_) {
        if (dt == -1.0f) {
            startGiftPhase();
        }
        return;
    }
    // A boss that dies twice in one frame asks again: the phase runs once.
    if (dt < 0.0f) {
        return;
    }
    giftTime_ += dt;
    if (giftTime_ + engine::kTimeTolerance >= kGiftQuietStart) {
        giftSpawnTime_ += dt;
        if (giftSpawnTime_ + engine::kTimeTolerance >= kGiftVolleyInterval &&
            giftTime_ <= kGiftLastVolley + engine::kTimeTolerance) {
            // Taking off the interval instead of setting 0 carries the overshoot into the next
            // volley, so the average spacing stays 0.65 s. The 8 s from -9 to -1 hold twelve
            // volleys, as 12 times 0.65 is 7.8.
            giftSpawnTime_ -= kGiftVolleyInterval;
            addGiftVolley();
        }
    }
    if (giftTime_ + engine::kTimeTolerance >= 0.0f) {
        giftPhase_ = false;
        giftTime_ = 0.0f;
        giftSpawnTime_ = 0.0f;
        if (Play* scene = scene_.get()) {
            scene->changeBg();
        }
        // The wave clock and the timetable have stood still since addBoss() set this flag;
        // clearing it lets runClocks() go on with them from the values they had.
        GameDate::isBossTime = false;
        if (isThirdStageBoss(bossCount_)) {
            showVictoryBanner();
        }
    }
}

void Mediator::startGiftPhase() {
    giftPhase_ = true;
    giftTime_ = kGiftQuietStart;
    // Drawn once here, so all volleys of one phase share a layout.
    giftLayout_ = coin();
    if (isThirdStageBoss(bossCount_)) {
        showVictoryBanner();
    } else {
        // Two more quiet seconds while the next stage's scenery comes in.
        giftTime_ = kGiftQuietStart - 2.0f;
        if (Play* scene = scene_.get()) {
            scene->changeBg();
        }
    }
    Common::playEffect("boss_tip.mp3");
    Common::playEffect("boss_boom.mp3");
}

void Mediator::addGiftVolley() {
    if (giftLayout_ == 0) {
        // Four falling straight down across the screen.
        for (const float k : {96.0f, 192.0f, 288.0f, 384.0f}) {
            const auto dx = static_cast<float>(GameRandom::below(100) - 50);
            const auto dy = static_cast<float>(GameRandom::below(200));
            addESprite(GiftEnemy::EnemyInit(0, 0, 0, {k + dx, 900.0f + dy}), 0);
        }
        return;
    }
    // Three crossing to the right, then three to the left.
    for (const int side : {1, -1}) {
        for (const float k : {100.0f, 200.0f, 300.0f}) {
            const auto x = static_cast<float>(GameRandom::below(150));
            const auto dy = static_cast<float>(GameRandom::below(100));
            // Starts lie 50 to 199 outside the left or right edge. The heights fall into three
            // separate bands, 350 to 449, 450 to 549 and 550 to 649, so no two planes of one side
            // start level.
            const float startX = side == 1 ? -50.0f - x : 530.0f + x;
            addESprite(GiftEnemy::EnemyInit(side, 0, 0, {startX, k + dy + 250.0f}), 0);
        }
    }
}

void Mediator::showVictoryBanner() {
    Play* scene = scene_.get();
    if (scene == nullptr) {
        return;
    }
    // It freezes the battle at once and leads to the results scene.
    if (WinLayer* banner = WinLayer::create()) {
        banner->setType(WinLayer::kBanner);
        scene->addChild(banner, 10);
    }
}

// ---- Bosses, big enemies, pick-ups

void Mediator::addBigEnemy() {
    const Vec2 start(240.0f, 900.0f);
    EnemySpriteModel* big = nullptr;
    // The tier widens the draw: tier 1 picks between the first two classes, tier 3 among all four.
    // Tier 4 draws 0 to 4, and both 3 and 4 reach the default, so EnemyBig4 takes two draws of
    // five.
    switch (GameRandom::below(tier_ + 1)) {
        case 0:
            big = EnemyBig1::EnemyBigInit(0, tier_, start);
            break;
        case 1:
            big = EnemyBig2::EnemyBigInit(0, tier_, start);
            break;
        case 2:
            big = EnemyBig3::EnemyBigInit(0, tier_, start);
            break;
        default:
            big = EnemyBig4::EnemyBigInit(0, tier_, start);
            break;
    }
    add(big, 3, enemies_);
}

void Mediator::addProp(int kind, engine::Vec2 position) {
    // On the enemy-fire list a pick-up meets the hero in the last pass of tick(), where contact
    // calls the hero's hurt() with its getAttackHP() and then its own setReomve(true, 0).
    add(PropItem::PItemInit(kind, position), 3, enemyFire_);
}
