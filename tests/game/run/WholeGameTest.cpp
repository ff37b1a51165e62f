// The whole game as a player meets it: a new player's first start, the daily reward, the shop,
// then all four battles (twelve stages, twelve bosses, four results scenes) and back to the
// start menu, played headless by a bot that steers, fires, buys shot levels, spends its skills
// on the bosses, does the tutorial's lessons and turns a card. The hero is kept alive by the
// test seam. Along the way it checks what the player keeps: the stored gold, upgrades, skill
// charges and tutorial flag after every battle, and after the program was killed in the middle
// of the run and started again. It prints its wall time and its memory at each battle's start.

#include <gtest/gtest.h>

#include <malloc.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "Classes/battle/Mediator.h"
#include "Classes/battle/MoveLayer.h"
#include "Classes/battle/Play.h"
#include "Classes/battle/bosses/BossPlane.h"
#include "Classes/battle/hero/HeroPlane.h"
#include "Classes/battle/overlays/GameUI.h"
#include "Classes/battle/overlays/GuideLayer.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/GameSettings.h"
#include "Classes/foundation/Singleton.h"
#include "Classes/menus/DayLayer.h"
#include "Classes/menus/ShopItem.h"
#include "Classes/menus/ShopScene.h"
#include "Classes/menus/StartScene.h"
#include "Classes/results/Win.h"
#include "Classes/results/WinLayer.h"
#include "Classes/results/cardIcon.h"
#include "Classes/tools/AssetCatalog.h"
#include "engine/asset/AnimationCache.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/game/support/GameTest.h"
#include "tests/game/support/HeroKeeper.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live heap bytes (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

constexpr std::uint32_t kSeed = 20261225;
constexpr int kBattles = 4;
constexpr int kStagesPerBattle = 3;
// A battle that has not been won in this much battle time is stuck.
constexpr int kBattleStepLimit = 25 * 60 * 60;

using gametest::kMenuStart;
using gametest::kShopStart;
constexpr Vec2 kDayCollect{240.0f, 112.0f};
constexpr Vec2 kShopShield{362.0f, 610.0f};
constexpr Vec2 kShotLevelButton{446.0f, 775.0f};
constexpr Vec2 kBombButton{50.0f, 50.0f};
constexpr Vec2 kLightButton{430.0f, 50.0f};
constexpr Vec2 kNextButton{80.0f, 44.0f};
constexpr std::array<Vec2, cardIcon::kValues> kCards{Vec2{120.0f, 550.0f}, Vec2{360.0f, 550.0f},
                                                     Vec2{120.0f, 290.0f}, Vec2{360.0f, 290.0f}};
// The steering finger, and the one that taps buttons meanwhile.
constexpr int kSteerFinger = 0;
constexpr int kTapFinger = 1;
constexpr float kCruiseHeight = 170.0f;
constexpr float kMaxStep = 9.0f;
// Battles from the second on begin with the same heap, give or take this (one sheet's texture
// left behind would be several times more).
constexpr std::size_t kHeapSlack = 1024 * 1024;

Mediator& mediator() {
    return *Singleton<Mediator>::getInstance();
}

// ---- Memory

struct Memory {
    std::size_t heapBytes = 0;       // In use by the program now.
    std::size_t residentKb = 0;      // The process's resident set now
    std::size_t peakResidentKb = 0;  // and at its largest so far.
};

std::size_t statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stoul(line.substr(field.size() + 1));
        }
    }
    return 0;
}

Memory measureMemory() {
    Memory memory;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator serves every allocation: its count is the live heap.
    memory.heapBytes = __sanitizer_get_current_allocated_bytes();
#else
    memory.heapBytes = mallinfo2().uordblks;
#endif
    memory.residentKb = statusKb("VmRSS");
    memory.peakResidentKb = statusKb("VmHWM");
    return memory;
}

// ---- What the player keeps

struct Progress {
    int gold = 0;
    int bombs = 0;
    int lights = 0;
    std::array<int, HeroPlane::kShotTypes> shotLevels{};
    int armour = 0;
    int shield = 0;
    bool tutorialDone = false;

    static Progress stored() {
        Progress progress;
        progress.gold = Common::getIntegerForKey("Gold");
        progress.bombs = Common::getIntegerForKey("boom");
        progress.lights = Common::getIntegerForKey("light");
        for (int type = 0; type < HeroPlane::kShotTypes; ++type) {
            progress.shotLevels[static_cast<std::size_t>(type)] =
                Common::getIntegerForKey("B_lv_" + std::to_string(type));
        }
        progress.armour = Common::getIntegerForKey("Hplv");
        progress.shield = Common::getIntegerForKey("protectTiem");
        progress.tutorialDone = Common::getBoolForKey("isGuide");
        return progress;
    }
    bool operator==(const Progress& other) const {
        return gold == other.gold && bombs == other.bombs && lights == other.lights &&
               shotLevels == other.shotLevels && armour == other.armour && shield == other.shield &&
               tutorialDone == other.tutorialDone;
    }
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    out << "gold " << p.gold << ", bombs " << p.bombs << ", lights " << p.lights << ", shots";
    for (int level : p.shotLevels) {
        out << " " << level;
    }
    return out << ", armour " << p.armour << ", shield " << p.shield << ", tutorial "
               << p.tutorialDone;
}

// ---- One battle's record

struct BattleLog {
    int firstStage = 0;
    std::vector<int> bossStages;    // The stage of each boss that came,
    std::vector<int> killedStages;  // of each that died,
    std::vector<int> sceneries;     // and of each stage image shown, in order.
    bool sceneryMismatch = false;   // A stage showed another stage's image.
    bool guideShown = false;
    std::vector<int> lessons;  // The tutorial's lessons, in the order they waited.
    int bombsUsed = 0;
    int lightsUsed = 0;
    int bombsStored[2] = {0, 0};  // At the start and at the end.
    int lightsStored[2] = {0, 0};
    int shotLevelsBought = 0;
    int goldBeforeCard = 0;
    int cardGold = 0;
    int storedAfterCard = 0;
    std::array<int, HeroPlane::kShotTypes> shotLevels{};  // The hero's, as the battle ended.
    int steps = 0;
    Memory memoryAtStart;
    double wallSeconds = 0.0;
};

// ---- The player

class Bot {
public:
    explicit Bot(harness::Headless& headless) : headless_(headless) {}

    // One step's worth of play, queued for the next step: the lesson's tap if one waits,
    // otherwise the steering finger, a shot level when the gold allows, the skills on a boss.
    void play(BattleLog& log, EnemySpriteModel* boss, bool bossVulnerable) {
        ++frame_;
        HeroPlane* hero = mediator().getHeroPlane();
        GameUI* ui = mediator().getUI();
        if (hero == nullptr || ui == nullptr) {
            return;
        }
        if (auto* guide = headless_.findFirst<GuideLayer>()) {
            log.guideShown = true;
            if (guide->isWaiting()) {
                if (log.lessons.empty() || log.lessons.back() != guide->step()) {
                    log.lessons.push_back(guide->step());
                }
                if (frame_ % 20 == 0) {
                    tap(lessonArea(guide->step()));
                }
                return;
            }
        }
        if (GameDate::isPause) {
            return;
        }
        steer(*hero, target(boss));

        const int level = hero->shotLevel(hero->shotType());
        if (frame_ % 30 == 0 && level < HeroPlane::kMaxLevel &&
            GameDate::gold >= HeroPlane::shotPrice(level)) {
            tap(kShotLevelButton);
            ++log.shotLevelsBought;
        }
        // Each stage's boss gets the skills that are left, once it can be hurt.
        if (boss != nullptr && bossVulnerable && GameDate::fStar != skilledStage_) {
            skilledStage_ = GameDate::fStar;
            skillFrame_ = frame_;
        }
        if (skillFrame_ > 0 && frame_ == skillFrame_ + 30 && Common::getIntegerForKey("boom") > 0) {
            tap(kBombButton);
            ++log.bombsUsed;
        }
        if (skillFrame_ > 0 && frame_ == skillFrame_ + 120 &&
            Common::getIntegerForKey("light") > 0) {
            tap(kLightButton);
            ++log.lightsUsed;
        }
    }

    // Lifts the steering finger (the battle is over, or the screen changes).
    void liftFinger() {
        if (fingerDown_) {
            touches().touchEnded(kSteerFinger, finger_);
            fingerDown_ = false;
        }
    }

    // Down and up at once: both reach the screen in the next step.
    static void tap(Vec2 point) {
        touches().touchBegan(kTapFinger, point);
        touches().touchEnded(kTapFinger, point);
    }

private:
    // The bot's touches are queued, as a host's are, and arrive with the next step.
    static engine::EventDispatcher& touches() {
        return engine::Director::instance().eventDispatcher();
    }

    static Vec2 lessonArea(int lesson) {
        switch (lesson) {
            case GuideLayer::kShotLevelLesson:
                return kShotLevelButton;
            case GuideLayer::kBombLesson:
                return kBombButton;
            default:
                return kLightButton;
        }
    }

    // Under the boss, else under the lowest enemy, else the middle.
    static Vec2 target(const EnemySpriteModel* boss) {
        if (boss != nullptr) {
            return {boss->positionX(), kCruiseHeight};
        }
        const EnemySpriteModel* lowest = nullptr;
        for (const EnemySpriteModel* enemy : mediator().enemies()) {
            const bool onScreen = enemy->positionY() < 800.0f && enemy->positionY() > 250.0f &&
                                  enemy->positionX() > 0.0f && enemy->positionX() < 480.0f;
            if (onScreen && !enemy->isDead() &&
                (lowest == nullptr || enemy->positionY() < lowest->positionY())) {
                lowest = enemy;
            }
        }
        return {lowest != nullptr ? lowest->positionX() : 240.0f, kCruiseHeight};
    }

    void steer(const HeroPlane& hero, Vec2 goal) {
        // The plane follows the finger's movement: keep the finger where the plane is.
        if (!fingerDown_ || (finger_ - hero.position()).length() > 1.0f) {
            liftFinger();
            finger_ = hero.position();
            touches().touchBegan(kSteerFinger, finger_);
            fingerDown_ = true;
            return;
        }
        const Vec2 gap = goal - hero.position();
        const Vec2 move{std::clamp(gap.x, -kMaxStep, kMaxStep),
                        std::clamp(gap.y, -kMaxStep, kMaxStep)};
        if (move.x != 0.0f || move.y != 0.0f) {
            finger_ = finger_ + move;
            touches().touchMoved(kSteerFinger, finger_);
        }
    }

    harness::Headless& headless_;
    int frame_ = 0;
    bool fingerDown_ = false;
    Vec2 finger_;
    int skilledStage_ = 0;
    int skillFrame_ = 0;
};

class WholeGame : public gametest::GameTest {
protected:
    WholeGame() {
        GameSettings settings = GameSettings::current();
        settings.seed = kSeed;
        GameSettings::setCurrent(settings);
        serveDate(2026, 12, 25);
    }
    ~WholeGame() override {
        mediator().freeCCArray();
        GameDate::init();
        fs::remove_all(snapshotFolder());
    }

    std::string snapshotFolder() const { return dataFolder + "-killed"; }

    std::string capture(const std::string& name) {
        fs::create_directories("run-frames");
        std::string path = "run-frames/" + name + ".png";
        EXPECT_TRUE(headless.captureFrame(path)) << path;
        return path;
    }

    template <class T>
    T* stepUntilShown(int steps = 120) {
        T* found = nullptr;
        stepUntil([&] { return (found = headless.findFirst<T>()) != nullptr; }, steps);
        return found;
    }

    // The program's first start on this machine, as the host launches it.
    StartScene* launch() {
        AppDelegate application;
        EXPECT_TRUE(headless.launch(application));
        auto* menu = stepUntilShown<StartScene>();
        if (menu != nullptr) {
            stepUntil([menu] { return !menu->isWaitingForTime(); });
            headless.step();
        }
        return menu;
    }

    // From the start menu through the shop into the first battle.
    void startRun(bool buyInShop) {
        bot.tap(kMenuStart);
        ASSERT_NE(stepUntilShown<ShopScene>(), nullptr);
        if (buyInShop) {
            bot.tap(kShopShield);  // Opens the row,
            headless.step(2);
            bot.tap(kShopShield);  // and buys its first level.
            headless.step(2);
        }
        bot.tap(kShopStart);
        ASSERT_NE(stepUntilShown<Play>(), nullptr);
    }

    // The boss on the field, or null.
    static BossPlane* bossOnField() {
        for (EnemySpriteModel* enemy : mediator().enemies()) {
            if (auto* boss = dynamic_cast<BossPlane*>(enemy)) {
                return boss;
            }
        }
        return nullptr;
    }

    // Plays the running battle until its results scene opens.
    BattleLog playBattle(int killAtStep) {
        BattleLog log;
        const auto started = std::chrono::steady_clock::now();
        log.firstStage = GameDate::fStar;
        log.memoryAtStart = measureMemory();
        log.bombsStored[0] = stored("boom");
        log.lightsStored[0] = stored("light");
        engine::WeakPtr<BossPlane> boss;
        int bossStage = 0;
        bool fightShown = false;
        bool wasChanging = false;
        if (Play* battle = mediator().getPlayScene()) {
            HeroKeeper::keepHeroAlive(*battle);
        }
        for (; log.steps < kBattleStepLimit; ++log.steps) {
            Play* battle = mediator().getPlayScene();
            if (battle == nullptr) {
                if (headless.findFirst<Win>() != nullptr) {
                    break;
                }
                headless.step();
                continue;
            }
            const MoveLayer* scenery = battle->getMoveLayer();
            if (log.sceneries.empty() || (wasChanging && !scenery->isChanging())) {
                log.sceneries.push_back(scenery->stageNumber());
                const engine::Texture* expected = engine::TextureCache::instance().textureForKey(
                    AssetCatalog::stageBackground(scenery->stageNumber()));
                log.sceneryMismatch = log.sceneryMismatch || expected == nullptr ||
                                      scenery->backgroundA()->texture() != expected;
            }
            wasChanging = scenery->isChanging();

            BossPlane* current = bossOnField();
            if (current != nullptr && current != boss.get()) {
                boss = engine::WeakPtr<BossPlane>(current);
                bossStage = GameDate::fStar;
                log.bossStages.push_back(bossStage);
                fightShown = false;
            }
            // A frame of each fight, a second after the boss has arrived.
            if (current != nullptr && !fightShown && current->isCruising() &&
                current->phaseTime() >= 1.0f) {
                capture("boss-" + std::to_string(bossStage));
                fightShown = true;
            }
            if (bossStage != 0 && (boss.get() == nullptr || boss.get()->isDead())) {
                log.killedStages.push_back(bossStage);
                bossStage = 0;
            }
            if (log.steps >= killAtStep && !killed && current == nullptr &&
                engine::KeyValueStore::instance().pendingCount() == 0) {
                killHere();
            }
            if (const HeroPlane* hero = mediator().getHeroPlane()) {
                for (int type = 0; type < HeroPlane::kShotTypes; ++type) {
                    log.shotLevels[static_cast<std::size_t>(type)] = hero->shotLevel(type);
                }
            }
            bot.play(log, current, current != nullptr && !current->isEntering());
            headless.step();
        }
        bot.liftFinger();
        log.bombsStored[1] = stored("boom");
        log.lightsStored[1] = stored("light");
        log.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return log;
    }

    // What a program killed now leaves behind: the store's file as it is on disk.
    void killHere() {
        fs::remove_all(snapshotFolder());
        fs::copy(dataFolder, snapshotFolder(), fs::copy_options::recursive);
        killedWith = Progress::stored();
        killed = true;
    }

    // Turns card `pick` on the results scene, checks it paid at once, and leaves.
    void playResults(BattleLog& log, int pick, bool captureIt) {
        ASSERT_NE(stepUntilShown<Win>(), nullptr);
        headless.step(2);
        log.goldBeforeCard = stored("Gold");
        EXPECT_EQ(log.goldBeforeCard, GameDate::gold) << "the battle's gold, stored as it ended";
        if (captureIt) {
            capture("results-" + std::to_string(log.firstStage) + "-before");
        }
        bot.tap(kCards[static_cast<std::size_t>(pick)]);
        headless.step();
        auto* panel = headless.findFirst<WinLayer>();
        ASSERT_NE(panel, nullptr);
        auto* card = dynamic_cast<cardIcon*>(panel->getChildByTag(WinLayer::kCardTag + pick));
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->isPicked());
        ASSERT_TRUE(stepUntil([card] { return card->isShown(); }));
        log.cardGold = card->getGold();
        log.storedAfterCard = stored("Gold");
        ASSERT_TRUE(stepUntil([panel] { return panel->nextItem()->isVisible(); }));
        headless.step(40);
        if (captureIt) {
            capture("results-" + std::to_string(log.firstStage) + "-after");
        }
        bot.tap(kNextButton);
    }

    // What ends with the process, and what a new process starts from.
    void restartProgram(const std::string& folder) {
        engine::Director::instance().purge();
        engine::AnimationCache::instance().removeAll();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAllTextures();
        engine::AutoreleasePool::instance().drain();
        mediator().freeCCArray();
        engine::KeyValueStore::instance().close();

        GameDate::init();
        GameDate::load = 0;
        GameDate::isPause = false;
        GameDate::isBossTime = false;
        engine::KeyValueStore::instance().open(folder);
        headless.run(engine::Scene::create());
    }

    Bot bot{headless};
    bool killed = false;
    Progress killedWith;
};

TEST_F(WholeGame, ANewPlayerPlaysAllTwelveStagesAndComesBackToTheMenu) {
    const auto wallStart = std::chrono::steady_clock::now();
    StartScene* menu = launch();
    ASSERT_NE(menu, nullptr);
    // The first start's greeting: the day-1 reward.
    ASSERT_NE(stepUntilShown<DayLayer>(), nullptr);
    bot.tap(kDayCollect);
    headless.step(2);
    EXPECT_EQ(headless.findFirst<DayLayer>(), nullptr);
    const Memory atFirstMenu = measureMemory();
    const int goldAtStart = GameDate::gold;
    EXPECT_GT(goldAtStart, 500);
    const bool shieldBought = goldAtStart >= ShopItem::priceFor(0);
    startRun(shieldBought);
    EXPECT_EQ(stored("protectTiem"), shieldBought ? 1 : 0);

    std::vector<BattleLog> logs;
    for (int battle = 0; battle < kBattles; ++battle) {
        SCOPED_TRACE("battle " + std::to_string(battle + 1));
        ASSERT_NE(stepUntilShown<Play>(), nullptr);
        // Killed 40 s into the third battle, once nothing waits to be written.
        BattleLog log = playBattle(battle == 2 ? 40 * 60 : kBattleStepLimit);
        ASSERT_NE(headless.findFirst<Win>(), nullptr) << "not won in " << log.steps << " steps";
        playResults(log, battle % cardIcon::kValues, battle == 0);
        logs.push_back(log);
        if (HasFatalFailure()) {
            return;
        }
        EXPECT_EQ(log.firstStage, 1 + kStagesPerBattle * battle);
        EXPECT_EQ(log.storedAfterCard, log.goldBeforeCard + log.cardGold) << "paid at once";

        // On disk: nothing pending, and what a fresh read of the file gives is what the game holds.
        EXPECT_EQ(engine::KeyValueStore::instance().pendingCount(), 0u);
        const Progress held = Progress::stored();
        engine::KeyValueStore::instance().close();
        engine::KeyValueStore::instance().open(dataFolder);
        EXPECT_EQ(Progress::stored(), held);
        EXPECT_TRUE(held.tutorialDone);
        EXPECT_EQ(held.shield, shieldBought ? 1 : 0) << "the shop's upgrade is kept";
        for (std::size_t type = 0; type < held.shotLevels.size(); ++type) {
            EXPECT_EQ(std::max(1, held.shotLevels[type]), log.shotLevels[type])
                << "the shot levels bought in battle are kept";
        }
    }

    // Back at the start menu after stage 12, the run cleared.
    menu = stepUntilShown<StartScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GameDate::fStar, 1);
    EXPECT_EQ(GameDate::score, 0);
    EXPECT_EQ(GameDate::enemyNum, 0);
    EXPECT_FALSE(GameDate::isFinger);
    EXPECT_EQ(GameDate::gold, stored("Gold"));
    headless.advance(1.0f);
    capture("menu-after-stage-12");
    const Memory atLastMenu = measureMemory();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    int bombsUsed = 0;
    int lightsUsed = 0;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        const BattleLog& log = logs[i];
        SCOPED_TRACE("battle from stage " + std::to_string(log.firstStage));
        const std::vector<int> stages{log.firstStage, log.firstStage + 1, log.firstStage + 2};
        EXPECT_EQ(log.bossStages, stages) << "each stage's boss came";
        EXPECT_EQ(log.killedStages, stages) << "and died";
        EXPECT_EQ(log.sceneries, stages) << "the scenery changed";
        EXPECT_FALSE(log.sceneryMismatch);
        EXPECT_GT(log.cardGold, 0);
        EXPECT_EQ(log.guideShown, i == 0) << "the tutorial runs once";
        if (i == 0) {
            EXPECT_EQ(log.lessons,
                      (std::vector<int>{GuideLayer::kShotLevelLesson, GuideLayer::kBombLesson,
                                        GuideLayer::kLightLesson}));
        }
        // Every charge spent was stored at once; the light lesson gave two.
        EXPECT_EQ(log.bombsStored[1], log.bombsStored[0] - log.bombsUsed);
        EXPECT_EQ(log.lightsStored[1], log.lightsStored[0] - log.lightsUsed + (i == 0 ? 2 : 0));
        bombsUsed += log.bombsUsed;
        lightsUsed += log.lightsUsed;
        if (i > 1) {
            EXPECT_LE(log.memoryAtStart.heapBytes, logs[1].memoryAtStart.heapBytes + kHeapSlack)
                << "the heap grew from battle to battle";
        }
        std::printf(
            "battle %zu (stages %d-%d): %d steps (%.0f s of play) in %.1f s; heap %.1f MB, "
            "resident %.1f MB (peak %.1f MB) at its start; bombs %d, lights %d, levels %d, "
            "card %d\n",
            i + 1, log.firstStage, log.firstStage + 2, log.steps, log.steps / 60.0, log.wallSeconds,
            log.memoryAtStart.heapBytes / 1048576.0, log.memoryAtStart.residentKb / 1024.0,
            log.memoryAtStart.peakResidentKb / 1024.0, log.bombsUsed, log.lightsUsed,
            log.shotLevelsBought, log.cardGold);
    }
    EXPECT_GT(bombsUsed, 0) << "the bot spent its skills on the bosses";
    EXPECT_GT(lightsUsed, 0);

    // The program killed in the third battle, started again on what it left.
    ASSERT_TRUE(killed);
    restartProgram(snapshotFolder());
    menu = launch();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(headless.findFirst<DayLayer>(), nullptr) << "today's reward was collected";
    EXPECT_EQ(GameDate::gold, killedWith.gold);
    bot.tap(kMenuStart);
    auto* shop = stepUntilShown<ShopScene>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->goldLabel()->string(), std::to_string(killedWith.gold));
    EXPECT_EQ(shop->row(1)->level(), killedWith.shield);
    EXPECT_EQ(shop->row(2)->level(), killedWith.armour);
    bot.tap(kShopStart);
    ASSERT_NE(stepUntilShown<Play>(), nullptr);
    headless.step();
    EXPECT_EQ(headless.findFirst<GuideLayer>(), nullptr) << "the tutorial stays done";
    GameUI* ui = mediator().getUI();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->boomLabel()->string(), std::to_string(killedWith.bombs));
    EXPECT_EQ(ui->lightLabel()->string(), std::to_string(killedWith.lights));
    EXPECT_EQ(mediator().getHeroPlane()->shotLevel(0), std::max(1, killedWith.shotLevels[0]));
    EXPECT_EQ(Progress::stored(), killedWith);

    std::printf(
        "whole run: %.1f s wall; heap %.1f MB at the first menu, %.1f MB at the last; resident "
        "%.1f MB then %.1f MB, peak %.1f MB\n",
        wallSeconds, atFirstMenu.heapBytes / 1048576.0, atLastMenu.heapBytes / 1048576.0,
        atFirstMenu.residentKb / 1024.0, atLastMenu.residentKb / 1024.0,
        atLastMenu.peakResidentKb / 1024.0);
}

}  // namespace
