// The options page and the options it keeps: stored in the encoded form under their own keys,
// broken values read as the defaults with a log line, the page's buttons change and store them,
// and on a desktop the keys are listed and rebound through the host.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Classes/foundation/Common.h"
#include "Classes/foundation/GameSettings.h"
#include "Classes/foundation/Options.h"
#include "Classes/menus/OptionsPage.h"
#include "Classes/menus/Photo.h"
#include "Classes/menus/StartScene.h"
#include "engine/asset/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/HostBridge.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/game/support/GameTest.h"

namespace {

using engine::KeyCode;
using engine::Vec2;

// The first three points are tapped on the start menu: kSettings opens the settings panel, and
// kOptions and kHelp are buttons that work once it is open. The rest, from kMusicMinus to kBack,
// belong to the options page.
constexpr Vec2 kSettings{430, 50};
constexpr Vec2 kOptions{240, 48};
constexpr Vec2 kHelp{380, 150};
constexpr Vec2 kMusicMinus{270, 698};
constexpr Vec2 kEffectsPlus{400, 638};
constexpr Vec2 kEffectsMinus{270, 638};
constexpr Vec2 kSpeed{380, 528};
constexpr Vec2 kHull{380, 473};
constexpr Vec2 kShake{380, 418};
constexpr Vec2 kOutline{380, 363};
constexpr Vec2 kLeftKey{165, 275};
constexpr Vec2 kReset{330, 146};
constexpr Vec2 kBack{240, 72};

// A desktop host's keyboard: names by game key, a rebinding that waits for a press.
class KeyboardHost : public engine::HostBridge {
public:
    bool callStaticVoidMethod(const std::string&, const std::string&) override { return true; }
    [[nodiscard]] std::string keyName(KeyCode key) const override {
        const auto name = names.find(key);
        return name == names.end() ? "" : name->second;
    }
    // Notes which key is being rebound and returns at once. The new name arrives later through
    // press, so a test can look at the page while it waits.
    bool rebindKey(KeyCode key) override {
        waiting = key;
        return true;
    }
    [[nodiscard]] KeyCode rebinding() const override { return waiting; }
    // Puts back Left alone, the one key a test rebinds through press, and counts the calls so a
    // test can tell that the page's button reached the host once.
    void resetKeyBindings() override {
        names[KeyCode::Left] = "A";
        ++resets;
    }
    // Stands for the player's key press: the name goes to the key noted by rebindKey, and Unknown
    // then ends the wait. Without a rebindKey before it, the name would be filed under Unknown.
    void press(const std::string& name) {
        names[waiting] = name;
        waiting = KeyCode::Unknown;
    }

    std::map<KeyCode, std::string> names{{KeyCode::Left, "A"},    {KeyCode::Right, "D"},
                                         {KeyCode::Up, "W"},      {KeyCode::Down, "S"},
                                         {KeyCode::Primary, "X"}, {KeyCode::Secondary, "C"},
                                         {KeyCode::Pause, "P"}};
    KeyCode waiting = KeyCode::Unknown;
    int resets = 0;
};

class OptionsTest : public gametest::GameTest {
protected:
    // The desktop test's host is a local of the test body and is gone once the body returns, so
    // the bridge must not keep its address. The settings outlive a test too and go back to their
    // defaults.
    ~OptionsTest() override {
        engine::setHostBridge(nullptr);
        GameSettings::setCurrent(GameSettings());
    }

    // The order of the taps matters, since the options button sits on the panel that the first tap
    // opens. Null means the page did not open.
    OptionsPage* openOptions() {
        openStartMenu();
        headless.tap(kSettings);
        headless.tap(kOptions);
        return headless.findFirst<OptionsPage>();
    }

    void capture(const std::string& name) {
        std::filesystem::create_directories("options-frames");
        EXPECT_TRUE(headless.captureFrame("options-frames/" + name + ".png"));
    }
};

TEST_F(OptionsTest, OptionsAreStoredEncodedAndABrokenValueReadsAsTheDefaultWithALogLine) {
    EXPECT_EQ(Options::load().gameSpeed, 100);  // Nothing stored: the defaults, quietly.
    EXPECT_FALSE(Options::current().anyAssist());
    EXPECT_EQ(headless.countLogLines("options"), 0u);

    Options chosen;
    chosen.musicVolume = 3;
    chosen.effectsVolume = 0;
    chosen.gameSpeed = 70;
    chosen.sturdyHull = true;
    chosen.outlinedShots = true;
    Options::save(chosen);
    EXPECT_EQ(raw(Options::kSpeedKey),
              velaSaveData(reinterpret_cast<const unsigned char*>("70"), 2));
    const Options read = Options::load();
    EXPECT_EQ(read.musicVolume, 3);
    EXPECT_EQ(read.effectsVolume, 0);
    EXPECT_EQ(read.gameSpeed, 70);
    EXPECT_TRUE(read.sturdyHull);
    EXPECT_FALSE(read.softShake);
    EXPECT_TRUE(read.outlinedShots);
    EXPECT_FLOAT_EQ(read.damageFactor(), 0.5f);

    struct Broken {
        const char* key;
        std::string stored;  // As the store holds it (the text is not encoded by the game).
    };
    const auto encode = [](const std::string& text) {
        return velaSaveData(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    };
    // 65 is none of the offered speeds 60, 70, 80 and 100, 11 is past the top volume step of 10,
    // and 2 is neither off nor on. The space before 5 and the x after 1 show that the whole text
    // must be a plain number.
    for (const Broken& broken :
         {Broken{Options::kSpeedKey, encode("65")}, Broken{Options::kSpeedKey, encode("-70")},
          Broken{Options::kMusicKey, encode("11")}, Broken{Options::kMusicKey, encode(" 5")},
          Broken{Options::kEffectsKey, "!!!"}, Broken{Options::kHullKey, encode("2")},
          Broken{Options::kShakeKey, encode("1x")}, Broken{Options::kOutlineKey, ""}}) {
        // Every round starts from a good set, so one key is broken while the others hold the
        // chosen values. The save has to come before setString, or it would write over the broken
        // text.
        Options::save(chosen);
        engine::KeyValueStore::instance().setString(broken.key, broken.stored);
        headless.clearLog();
        const Options options = Options::load();
        EXPECT_EQ(headless.countLogLines(std::string("stored ") + broken.key), 1u) << broken.key;
        const Options defaults;
        const std::string key = broken.key;
        if (key == Options::kSpeedKey) {
            EXPECT_EQ(options.gameSpeed, defaults.gameSpeed);
            EXPECT_EQ(options.musicVolume, 3) << "the others are kept";
        } else if (key == Options::kMusicKey) {
            EXPECT_EQ(options.musicVolume, defaults.musicVolume);
            EXPECT_EQ(options.gameSpeed, 70);
        } else if (key == Options::kEffectsKey) {
            EXPECT_EQ(options.effectsVolume, defaults.effectsVolume);
        } else if (key == Options::kHullKey) {
            EXPECT_FALSE(options.sturdyHull);
        } else if (key == Options::kShakeKey) {
            EXPECT_FALSE(options.softShake);
        } else {
            EXPECT_FALSE(options.outlinedShots);
        }
    }
}

TEST_F(OptionsTest, ThePageOpensFromTheSettingsPanelAndEachButtonChangesAndStoresOneOption) {
    OptionsPage* page = openOptions();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->localZOrder(), 10);
    EXPECT_TRUE(emptySprites(*page).empty());
    EXPECT_FALSE(page->showsKeys()) << "a phone binds no keys";
    EXPECT_EQ(page->musicLabel()->string(), "100%");
    EXPECT_EQ(page->speedLabel()->string(), "100 %");
    capture("options-page");

    // Volumes are kept in steps of ten percent: three taps take 10 down to 7, which is stored as
    // 7, shown as 70% and handed to the audio engine as 0.7.
    for (int i = 0; i < 3; ++i) {
        headless.tap(kMusicMinus);
    }
    EXPECT_EQ(page->musicLabel()->string(), "70%");
    EXPECT_EQ(stored(Options::kMusicKey), 7);
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().backgroundMusicVolume(), 0.7f);
    headless.tap(kEffectsPlus);  // Already at the top.
    EXPECT_EQ(page->effectsLabel()->string(), "100%");
    // Ten taps reach 0 and the last two find it there already, so the volume stops at the floor
    // instead of going negative or wrapping round.
    for (int i = 0; i < 12; ++i) {
        headless.tap(kEffectsMinus);
    }
    EXPECT_EQ(page->effectsLabel()->string(), "0%");

    // The speed button steps through a ring: from 100 it wraps to the lowest, 60, then 70 and 80,
    // and the fourth tap is back at 100.
    std::vector<std::string> speeds;
    for (int i = 0; i < 4; ++i) {
        headless.tap(kSpeed);
        speeds.push_back(page->speedLabel()->string());
    }
    EXPECT_EQ(speeds, (std::vector<std::string>{"60 %", "70 %", "80 %", "100 %"}));
    headless.tap(kSpeed);
    headless.tap(kSpeed);
    EXPECT_EQ(stored(Options::kSpeedKey), 70);
    for (Vec2 assist : {kHull, kShake, kOutline}) {
        headless.tap(assist);
    }
    const Options& options = Options::load();
    EXPECT_TRUE(options.sturdyHull);
    EXPECT_TRUE(options.softShake);
    EXPECT_TRUE(options.outlinedShots);
    EXPECT_TRUE(emptySprites(*page).empty());
    capture("options-assists-on");

    headless.tap(kBack);
    EXPECT_EQ(headless.findFirst<OptionsPage>(), nullptr);
    EXPECT_NE(headless.findFirst<StartScene>(), nullptr);

    // The back key closes the page and does not end the game under it.
    headless.tap(kOptions);
    ASSERT_NE(headless.findFirst<OptionsPage>(), nullptr);
    headless.releaseKey(KeyCode::Back);
    headless.step();
    EXPECT_EQ(headless.findFirst<OptionsPage>(), nullptr);
    // The start menu logs this word when the host does not take its exit request, so a count of
    // zero tells that the key went no further than the page.
    EXPECT_EQ(headless.countLogLines("nothave"), 0u);
}

TEST_F(OptionsTest, OnADesktopThePageListsTheKeysAndRebindsAndResetsThemThroughTheHost) {
    // The host and the keyboard setting are in place before the page opens. The settings are
    // changed on a copy of the current ones, so the other values stay as they are.
    KeyboardHost host;
    engine::setHostBridge(&host);
    GameSettings settings = GameSettings::current();
    settings.keyboard = true;
    GameSettings::setCurrent(settings);
    OptionsPage* page = openOptions();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->showsKeys());
    EXPECT_EQ(page->keyLabel(0)->string(), "A");
    EXPECT_EQ(page->keyLabel(6)->string(), "P");
    EXPECT_TRUE(emptySprites(*page).empty());

    headless.tap(kLeftKey);
    EXPECT_EQ(host.waiting, KeyCode::Left);
    EXPECT_EQ(page->keyLabel(0)->string(), "press a key");
    capture("options-rebinding");
    // The press changes only the host and calls nobody, so the page needs a step to see that the
    // wait is over and to read the new name.
    host.press("J");
    headless.step();
    EXPECT_EQ(page->keyLabel(0)->string(), "J");
    capture("options-keys");

    headless.tap(kReset);
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(page->keyLabel(0)->string(), "A");

    // The help page shows the keys as they are bound, beside the gamepad's buttons.
    host.names[KeyCode::Primary] = "B";
    headless.tap(kBack);
    headless.tap(kHelp);
    auto* help = headless.findFirst<Photo>();
    ASSERT_NE(help, nullptr);
    // Seven keys make six lines because the four directions share the first one, with the host's
    // names in the order up, left, down, right.
    ASSERT_EQ(help->keyLines().size(), 6u);
    EXPECT_EQ(help->keyLines()[0]->string(), "arrows, W A S D");
    EXPECT_EQ(help->keyLines()[1]->string(), "B");
    EXPECT_NE(engine::TextureCache::instance().textureForKey("help_desk.jpg"), nullptr);
    headless.advance(0.4f);
    capture("help-desktop");
}

// No host and no keyboard setting are put in place here, so the page has no key lines, and the
// desktop picture must not be loaded either.
TEST_F(OptionsTest, OnAPhoneTheHelpPageIsThePictureAlone) {
    openStartMenu();
    headless.tap(kSettings);
    headless.tap(kHelp);
    auto* help = headless.findFirst<Photo>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->keyLines().empty());
    EXPECT_NE(engine::TextureCache::instance().textureForKey("help.jpg"), nullptr);
    EXPECT_EQ(engine::TextureCache::instance().textureForKey("help_desk.jpg"), nullptr);
}

}  // namespace
