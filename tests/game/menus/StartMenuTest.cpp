/*
 * Launches the game or opens the start menu directly, and checks what the menu reads from the
 * store, writes to it and shows. Several tests put values in the store first and clear
 * GameDate::gold, so that the balance seen afterwards must have come from the store. Taps and keys
 * drive the settings panel, the help page, the shop button and the exit, with a step where a scene
 * change or a key has to take effect. Two tests hold the database locked through a second
 * connection to make saving fail.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "Classes/app/GameEntries.h"
#include "Classes/app/LoadingScene.h"
#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameDate.h"
#include "Classes/foundation/Route.h"
#include "Classes/menus/Photo.h"
#include "Classes/menus/ShopScene.h"
#include "Classes/menus/StartScene.h"
#include "engine/asset/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/game/support/GameTest.h"

namespace {

using engine::AudioEngine;

std::string encoded(const std::string& text) {
    return velaSaveData(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Gives the address of the sprite's frame as text, so that two images showing the same cached
// frame compare equal. A node that is no Sprite, or has no frame, gives no address.
std::string frameOf(engine::Node* image) {
    auto* sprite = dynamic_cast<engine::Sprite*>(image);
    return sprite != nullptr && sprite->displayFrame() != nullptr
               ? std::to_string(reinterpret_cast<std::uintptr_t>(sprite->displayFrame()))
               : "";
}

std::string frameNamed(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    return frameOf(sprite);
}

class StartMenu : public gametest::GameTest {};

TEST_F(StartMenu, LaunchOpensTheMenuAndWritesTheFirstRunValuesEncoded) {
    // Cleared first, so that the transition found below must have been set by the launch.
    Route::setTransition(nullptr);
    aerolance::startGame();
    engine::Application* application = engine::Application::instance();
    ASSERT_NE(dynamic_cast<AppDelegate*>(application), nullptr);
    EXPECT_EQ(headless.countLogLines("main"), 1u);
    ASSERT_TRUE(headless.launch(*application));
    headless.step();

    engine::Director& director = engine::Director::instance();
    EXPECT_EQ(director.designSize(), engine::Size(480, 800));
    EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director.isDisplayStats());
    auto* menu = headless.findFirst<StartScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(emptySprites(*headless.scene()).empty());
    // The screens leave by the loading scene, which the app handed over as it launched.
    const engine::Scene* transition = Route::transitionTo(Route::kNone);
    ASSERT_NE(transition, nullptr);
    ASSERT_EQ(transition->children().size(), 1u);
    EXPECT_NE(dynamic_cast<const LoadingScene*>(transition->children().front()), nullptr);

    // The first run stores today's day of the month, so the expected text is taken from the local
    // clock.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::vector<std::pair<std::string, std::string>> integers = {
        {"Gold", "500"},   {"boom", "3"},   {"light", "3"},
        {"B_lv_0", "1"},   {"B_lv_1", "1"}, {"B_lv_2", "1"},
        {"B_lv_3", "1"},   {"Hplv", "0"},   {"protectTiem", "0"},
        {"dayCount", "0"}, {"lv", "0"},     {"mday", std::to_string(local.tm_mday)}};
    for (const auto& [key, text] : integers) {
        EXPECT_EQ(raw(key), encoded(text)) << key;
    }
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    EXPECT_TRUE(store.getBool("first_Aerolance"));
    for (const char* key : {"isGuide", "wing_1", "next_mon", "sound", "music"}) {
        EXPECT_FALSE(store.getBool(key)) << key;
    }
    EXPECT_EQ(GameDate::gold, 500);
    EXPECT_EQ(GameDate::fStar, 1);
    EXPECT_FALSE(iscMusic);
    EXPECT_FALSE(iscSound);
    EXPECT_EQ(AudioEngine::instance().musicState(), AudioEngine::MusicState::Stopped);

    // The background stops the loop, which picks up where it was on coming back.
    application->applicationDidEnterBackground();
    // Five steps in the background leave the count alone, and the first step after coming back
    // adds exactly one, so the missed steps are not made up. The menu is the same object, not a
    // rebuilt one.
    const std::uint64_t steps = director.totalSteps();
    headless.step(5);
    EXPECT_EQ(director.totalSteps(), steps);
    application->applicationWillEnterForeground();
    headless.step();
    EXPECT_EQ(director.totalSteps(), steps + 1);
    EXPECT_EQ(headless.findFirst<StartScene>(), menu);

    // A later start keeps what the player has.
    Common::setIntegerForKey("Gold", 42, true);
    // Emptied so that the 42 can only come from the store.
    GameDate::gold = 0;
    openStartMenu();
    EXPECT_EQ(stored("Gold"), 42);
    EXPECT_EQ(GameDate::gold, 42);
    // startGame created the application, and the test that called it deletes it once the last
    // check is done.
    delete application;
}

TEST_F(StartMenu, SettingsPanelOpensOnceAndItsSwitchesStoreAndGovernSound) {
    StartScene* menu = openStartMenu();
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 3; ++i) {
        headless.tap({430, 50});
        EXPECT_TRUE(menu->isSetOpen());
        EXPECT_EQ(
            headless.findAll([menu](const engine::Node& node) { return &node == menu->setPanel(); })
                .size(),
            1u);
        headless.tap({430, 50});
        EXPECT_FALSE(menu->isSetOpen());
        EXPECT_EQ(menu->setPanel(), nullptr);
    }

    headless.tap({430, 50});
    EXPECT_TRUE(emptySprites(*menu).empty());
    // The names cross over: soundItem, soundOn and the key "sound" go with iscMusic, which governs
    // the music, while musicItem, musicOn and the key "music" go with iscSound, which governs the
    // effects.
    EXPECT_EQ(frameOf(menu->soundItem()->normalImage()), frameNamed("psound_0.png"));
    EXPECT_EQ(frameOf(menu->musicItem()->normalImage()), frameNamed("pmusic_0.png"));

    headless.tap({100, 150});  // Music on: the menu's music starts.
    EXPECT_TRUE(menu->soundOn());
    EXPECT_TRUE(iscMusic);
    EXPECT_TRUE(engine::KeyValueStore::instance().getBool("sound"));
    EXPECT_EQ(frameOf(menu->soundItem()->normalImage()), frameNamed("psound_1.png"));
    EXPECT_EQ(AudioEngine::instance().currentMusic(), "coverBg.ogg");
    EXPECT_EQ(AudioEngine::instance().musicState(), AudioEngine::MusicState::Playing);

    headless.tap({240, 150});
    EXPECT_TRUE(iscSound);
    EXPECT_TRUE(engine::KeyValueStore::instance().getBool("music"));
    EXPECT_EQ(frameOf(menu->musicItem()->normalImage()), frameNamed("pmusic_1.png"));

    headless.tap({240, 150});  // Effects off: the music plays on.
    EXPECT_FALSE(iscSound);
    EXPECT_EQ(AudioEngine::instance().musicState(), AudioEngine::MusicState::Playing);
    headless.tap({100, 150});  // Music off: silence at once.
    EXPECT_FALSE(iscMusic);
    EXPECT_EQ(AudioEngine::instance().musicState(), AudioEngine::MusicState::Stopped);
    EXPECT_FALSE(engine::KeyValueStore::instance().getBool("sound"));

    // The stored switches are what the next menu starts with.
    headless.tap({240, 150});
    // This menu is built from the store. The tap just before left the effects on and the music
    // off, which reads as musicOn true and soundOn false.
    StartScene* next = openStartMenu();
    EXPECT_FALSE(next->soundOn());
    EXPECT_TRUE(next->musicOn());
    EXPECT_TRUE(iscSound);
}

// A store that lost its first-run flag (or holds it as another kind) keeps every value it has;
// only the missing ones get their first-run value, and the loss is told once.
TEST_F(StartMenu, AMissingFirstRunFlagKeepsTheStoredProgress) {
    // Both rounds start from an emptied store with some progress and no usable flag. In the second
    // the flag is there as text, which counts as missing too.
    for (const bool flagAsText : {false, true}) {
        SCOPED_TRACE(flagAsText ? "flag stored as text" : "flag missing");
        engine::KeyValueStore& store = engine::KeyValueStore::instance();
        emptyStore();
        Common::setIntegerForKey("Gold", 12345, true);
        Common::setIntegerForKey("Hplv", 2, true);
        Common::setIntegerForKey("B_lv_1", 7, true);
        Common::setIntegerForKey("dayCount", 4, true);
        Common::setBoolForKey("wing_1", true);
        if (flagAsText) {
            store.setString("first_Aerolance", "1");
        }
        headless.clearLog();
        GameDate::gold = 0;

        openStartMenu();
        EXPECT_EQ(GameDate::gold, 12345);
        EXPECT_EQ(stored("Gold"), 12345);
        EXPECT_EQ(stored("Hplv"), 2);
        EXPECT_EQ(stored("B_lv_1"), 7);
        EXPECT_EQ(stored("dayCount"), 4);
        EXPECT_TRUE(store.getBool("wing_1"));
        EXPECT_EQ(stored("boom"), 3) << "missing, so written";
        EXPECT_EQ(stored("B_lv_0"), 1);
        EXPECT_TRUE(store.getBool("first_Aerolance"));
        EXPECT_EQ(headless.countLogLines("first-run flag missing"), 1u);

        openStartMenu();
        // The first start wrote the flag, so the second finds it and logs nothing more.
        EXPECT_EQ(headless.countLogLines("first-run flag missing"), 1u) << "once, not each start";
    }
}

TEST_F(StartMenu, AFreshStoreGetsTheFirstRunValuesWithoutALogLine) {
    // A missing flag with nothing else stored is a normal first run, not a loss.
    openStartMenu();
    EXPECT_EQ(stored("Gold"), 500);
    EXPECT_EQ(headless.countLogLines("first-run flag missing"), 0u);
}

// The digit atlases have no minus sign: a negative balance from an edited store reads 0.
TEST_F(StartMenu, ANegativeStoredBalanceReadsZeroOnce) {
    // The flag makes this an ordinary later start, with no line about a lost flag. INT_MIN is the
    // extreme case, as it has no positive counterpart in an int.
    Common::setBoolForKey("first_Aerolance", true);
    Common::setIntegerForKey("Gold", INT_MIN, true);
    openStartMenu();
    EXPECT_EQ(GameDate::gold, 0);
    // The corrected 0 is stored as well, and opening the shop afterwards finds nothing to correct,
    // so the log count stays at 1.
    EXPECT_EQ(stored("Gold"), 0);
    EXPECT_EQ(headless.countLogLines("below 0"), 1u);
    headless.tap({240, 340});
    headless.step();
    auto* shop = headless.findFirst<ShopScene>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->goldLabel()->string(), "0");
    EXPECT_EQ(headless.countLogLines("below 0"), 1u);
}

// A store that keeps nothing is said on the menu in one line, which takes no touch.
TEST_F(StartMenu, AStoreThatCannotSaveIsSaidOnTheMenuWithoutBlockingIt) {
    StartScene* menu = openStartMenu();
    EXPECT_EQ(menu->saveWarning(), nullptr);

    sqlite3* other = nullptr;
    const std::string file = engine::KeyValueStore::instance().filePath();
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The second connection holds the database, so the game's flush in Common::finish fails and
    // the new balance stays in the store's memory.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Common::setIntegerForKey("Gold", 900, true);
    Common::finish();
    GameDate::gold = 0;
    menu = openStartMenu();
    ASSERT_NE(menu->saveWarning(), nullptr);
    EXPECT_EQ(menu->saveWarning()->parent(), menu);
    EXPECT_FALSE(menu->saveWarning()->string().empty());
    EXPECT_TRUE(emptySprites(*menu).empty());
    EXPECT_EQ(GameDate::gold, 900) << "the progress is kept in memory";
    headless.tap({430, 50});
    EXPECT_TRUE(menu->isSetOpen());
    EXPECT_EQ(headless.countLogLines("flush of"), 1u);

    // The commit lets the lock go, and the next flush writes what was held back. Closing and
    // opening the store again then reads 900 from the file and not from memory.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Common::finish();
    EXPECT_EQ(openStartMenu()->saveWarning(), nullptr) << "saved at the next flush";
    engine::KeyValueStore::instance().close();
    ASSERT_TRUE(engine::KeyValueStore::instance().open(dataFolder));
    EXPECT_EQ(stored("Gold"), 900);
}

// A store that will refuse the first save is said on the first menu, before any battle.
TEST_F(StartMenu, AStoreThatWillNotSaveIsSaidOnTheFirstMenu) {
    Common::setIntegerForKey("Gold", 900, true);
    Common::finish();
    const std::string file = engine::KeyValueStore::instance().filePath();
    // The game's store is closed while the lock is taken, then opened with the lock already held.
    engine::KeyValueStore::instance().close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock but still lets others read, so the menu gets 900 from the
    // file though a save would be refused. The store learns this without trying a flush, so the
    // warning appears with no failed one in the log.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(engine::KeyValueStore::instance().open(dataFolder));
    GameDate::gold = 0;
    StartScene* menu = openStartMenu();
    ASSERT_NE(menu->saveWarning(), nullptr);
    EXPECT_EQ(GameDate::gold, 900) << "what the file holds is read";
    EXPECT_EQ(headless.countLogLines("flush of"), 0u) << "known before any save";
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(StartMenu, MusicPlaysWhenStoredOn) {
    Common::setBoolForKey("first_Aerolance", true);
    // The music goes by the key named "sound", so this alone makes the menu start it.
    Common::setBoolForKey("sound", true);
    openStartMenu();
    EXPECT_EQ(AudioEngine::instance().currentMusic(), "coverBg.ogg");
    EXPECT_EQ(AudioEngine::instance().musicState(), AudioEngine::MusicState::Playing);
}

TEST_F(StartMenu, HostSoundSwitchStoresBothKeysAndStopsNothing) {
    openStartMenu();
    aerolance::setGameSound(1);
    EXPECT_TRUE(iscMusic);
    EXPECT_TRUE(iscSound);
    // Started by hand so there is music to go on playing: the host's switch changes the flags and
    // the stored keys but leaves the music running, while the panel's button silences it at once.
    Common::playBG("coverBg.ogg");
    aerolance::setGameSound(0);
    EXPECT_FALSE(iscMusic);
    EXPECT_FALSE(iscSound);
    EXPECT_FALSE(engine::KeyValueStore::instance().getBool("sound"));
    EXPECT_FALSE(engine::KeyValueStore::instance().getBool("music"));
    EXPECT_EQ(AudioEngine::instance().musicState(), AudioEngine::MusicState::Playing);
}

TEST_F(StartMenu, BackKeyFlushesAndAsksTheHostToExit) {
    gametest::RecordingHost host;
    engine::setHostBridge(&host);
    openStartMenu();
    Common::setIntegerForKey("Gold", 777, true);
    // Makes sure a write is waiting, or the empty queue after the back key would prove nothing.
    ASSERT_GT(engine::KeyValueStore::instance().pendingCount(), 0u);

    headless.releaseKey(engine::KeyCode::Enter);
    headless.step();
    EXPECT_TRUE(host.calls.empty());

    headless.releaseKey(engine::KeyCode::Back);
    headless.step();
    // The recorded text is the method's name followed by its signature: no arguments, returns
    // void.
    EXPECT_EQ(host.calls, std::vector<std::string>{"exitGame()V"});
    EXPECT_EQ(engine::KeyValueStore::instance().pendingCount(), 0u);
    EXPECT_EQ(headless.countLogLines("nothave"), 0u);

    // With has off the host does not take the call, and the menu logs that once.
    host.has = false;
    headless.releaseKey(engine::KeyCode::Back);
    headless.step();
    EXPECT_EQ(headless.countLogLines("nothave"), 1u);

    // This path does not go through the menu's key handling: it leaves the director ending.
    aerolance::requestGameExit();
    EXPECT_TRUE(engine::Director::instance().isEnding());
}

TEST_F(StartMenu, HelpPageZoomsInClosesOnATapOnceOpenAndFreesItsImage) {
    StartScene* menu = openStartMenu();
    headless.tap({430, 50});
    headless.tap({380, 150});
    auto* page = headless.findFirst<Photo>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->localZOrder(), 10);
    EXPECT_TRUE(emptySprites(*page).empty());
    EXPECT_FALSE(page->isOpen());

    headless.tap({240, 400});  // During the zoom: nothing, and the menu under it gets nothing.
    headless.advance(0.3f);
    EXPECT_TRUE(page->isOpen());
    EXPECT_FLOAT_EQ(page->picture()->scale(), 1.0f);
    EXPECT_TRUE(menu->isSetOpen());

    headless.tap({430, 50});  // Swallowed by the page: the settings panel stays open.
    EXPECT_TRUE(menu->isSetOpen());
    // The tap also started the closing: the page is still there 0.2 seconds later and gone after
    // 0.4, with its picture out of the texture cache.
    headless.advance(0.2f);
    EXPECT_NE(headless.findFirst<Photo>(), nullptr);
    headless.advance(0.2f);
    EXPECT_EQ(headless.findFirst<Photo>(), nullptr);
    EXPECT_EQ(engine::TextureCache::instance().textureForKey("help.jpg"), nullptr);
}

TEST_F(StartMenu, StartButtonOpensTheShopDirectly) {
    openStartMenu();
    headless.tap({240, 340});
    // The step lets the scene change take place before both scenes are looked for; the menu must
    // be gone, not just covered.
    headless.step();
    EXPECT_NE(headless.findFirst<ShopScene>(), nullptr);
    EXPECT_EQ(headless.findFirst<StartScene>(), nullptr);
}

}  // namespace
