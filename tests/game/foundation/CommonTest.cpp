/*
 * These tests pin down the helpers behind the game's saved values, its aiming and its sound
 * switches. The store cases write through Common and read back both the decoded value and the raw
 * text, or plant raw text to see how damaged values read. The angle case is a table of targets
 * around one point, and the sound case is a single sequence in which each step relies on the state
 * left by the one before. Store and audio engine are process-wide singletons, so the tests reset
 * them themselves.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/foundation/Common.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/HeadlessTest.h"

namespace {

class CommonStore : public ::testing::Test {
protected:
    // The store outlives each test object, so it is closed on both sides of a test to keep keys
    // from passing between this suite and others.
    void SetUp() override { engine::KeyValueStore::instance().close(); }
    void TearDown() override { engine::KeyValueStore::instance().close(); }

    static engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }
};

TEST_F(CommonStore, IntegersAreStoredAsTheEncodedDecimalText) {
    Common::setIntegerForKey("Gold", 500, true);
    const std::string raw = store().getString("Gold");
    // The integer goes through its decimal text: 500 becomes the three bytes "500", and the
    // encoding of those is what the store holds.
    EXPECT_EQ(raw, velaSaveData(reinterpret_cast<const unsigned char*>("500"), 3));
    EXPECT_NE(raw, "500");
    EXPECT_EQ(Common::getIntegerForKey("Gold"), 500);

    Common::setIntegerForKey("boom", 3, false);  // Missing: 0 + 3.
    EXPECT_EQ(Common::getIntegerForKey("boom"), 3);
    // The last argument picks between replacing (true) and adding (false), so 4 followed by 3
    // reads 7.
    Common::setIntegerForKey("light", 4, true);
    Common::setIntegerForKey("light", 3, false);
    EXPECT_EQ(Common::getIntegerForKey("light"), 7);
    Common::setIntegerForKey("Hplv", -20, true);
    EXPECT_EQ(Common::getIntegerForKey("Hplv"), -20);

    Common::setStringForKey("name", "pilot one");
    EXPECT_EQ(Common::getStringForKey("name"), "pilot one");
    EXPECT_EQ(Common::getStringForKey("missing"), "");
    EXPECT_EQ(Common::getIntegerForKey("missing"), 0);
}

TEST_F(CommonStore, HandEditedValuesReadAsTheirLeadingNumberAndNeverOverflow) {
    struct Case {
        std::string raw;  // What sits in the store file.
        int value;
    };
    auto enc = [](const std::string& text) {
        return velaSaveData(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    };
    // Decoding runs first and number parsing second, so a bad value can fail at either stage and
    // still read as a number. "2000" encodes to eight characters; the first five hold one whole
    // group, "200", and a single left-over character that yields no byte, hence 200. Numbers
    // outside int are clamped to its ends.
    const std::vector<Case> cases = {
        {enc("  42 gold"), 42},
        {enc("+17"), 17},
        {enc("-3x"), -3},
        {enc("x42"), 0},
        {enc(""), 0},
        {enc("99999999999999999999999"), INT_MAX},
        {enc("-99999999999999999999999"), INT_MIN},
        {enc(std::string(100000, '9')), INT_MAX},
        {enc("2000").substr(0, 5), 200},  // Cut short: the whole groups and a partial one.
        {"500", 0},                       // Written by hand in the clear.
        {"@@@@", 0},
        {std::string("\0\xff\x80", 3), 0},
    };
    for (const Case& c : cases) {
        store().setString("Gold", c.raw);
        EXPECT_EQ(Common::getIntegerForKey("Gold"), c.value) << "raw \"" << c.raw.substr(0, 40);
    }

    // Adding clamps as well: 2147483647 + 500 stays at INT_MAX instead of wrapping to a negative
    // balance.
    store().setString("Gold", enc("2147483647"));
    Common::setIntegerForKey("Gold", 500, false);
    EXPECT_EQ(Common::getIntegerForKey("Gold"), INT_MAX);
}

TEST_F(CommonStore, FlagRowsReadAndChangeOneCharacter) {
    Common::setStringForKey("flags", "0100");
    EXPECT_FALSE(Common::getSelected("flags", 0));
    EXPECT_TRUE(Common::getSelected("flags", 1));
    // An index past the end or below zero reads as an unset flag.
    EXPECT_FALSE(Common::getSelected("flags", 9));
    EXPECT_FALSE(Common::getSelected("flags", -1));

    Common::setSelected("flags", 3, true);
    EXPECT_EQ(Common::getStringForKey("flags"), "0101");
    // Writing past the end grows the row with '0' characters: index 6 on a row of four makes it
    // seven long, even though the flag written is false.
    Common::setSelected("flags", 6, false);
    EXPECT_EQ(Common::getStringForKey("flags"), "0101000");

    // The result tells whether the flag was newly set. Unlike setSelected, an index beyond the row
    // is refused and leaves its length alone.
    EXPECT_TRUE(Common::setAchieve("flags", 0));
    EXPECT_EQ(Common::getStringForKey("flags"), "1101000");
    EXPECT_FALSE(Common::setAchieve("flags", 0));
    EXPECT_FALSE(Common::setAchieve("flags", 40));
    EXPECT_EQ(Common::getStringForKey("flags"), "1101000");
}

TEST(CommonAngle, PointsTheNodesTopAtTheTarget) {
    struct Case {
        engine::Vec2 to;
        float low;
        float high;
    };
    const engine::Vec2 from{100, 100};
    // Angles are in degrees, clockwise from straight up. Exactly left gives -90, but one unit
    // lower, at {0, 99}, the result is about 269.4, so the range does not run on smoothly there. A
    // target equal to the origin gives 0.
    const std::vector<Case> cases = {
        {{100, 200}, 0.0f, 0.0f},   {{200, 100}, 90.0f, 90.0f}, {{100, 0}, 180.0f, 180.0f},
        {{0, 100}, -90.0f, -90.0f}, {{200, 200}, 45.0f, 45.0f}, {{200, 0}, 135.0f, 135.0f},
        {{0, 0}, 225.0f, 225.0f},   {{0, 99}, 269.0f, 270.0f},  {{50, 20}, 180.0f, 270.0f},
        {{100, 100}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const float angle = Common::getAngle(from, c.to);
        EXPECT_GE(angle, c.low - 1e-3f) << c.to.x << "," << c.to.y;
        EXPECT_LE(angle, c.high + 1e-3f) << c.to.x << "," << c.to.y;
    }
}

using CommonSound = harness::HeadlessTest;

TEST_F(CommonSound, SwitchesGovernWhatStartsNotWhatPlays) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    Common::stopAllSound();
    audio.clearRecentEffects();

    // Switch 0 governs music and switch 1 effects; with both off, the two play calls below must
    // leave no trace.
    Common::setPlayMusic(0, false);
    Common::setPlayMusic(1, false);
    Common::playBG("coverBg.ogg");
    Common::playEffect("button.ogg");
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Stopped);
    EXPECT_TRUE(audio.recentEffects().empty());

    Common::setPlayMusic(0, true);
    EXPECT_TRUE(iscMusic);
    EXPECT_FALSE(iscSound);
    Common::playBG("coverBg.ogg");
    EXPECT_EQ(audio.currentMusic(), "coverBg.ogg");
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Playing);

    Common::setPlayMusic(1, true);
    Common::playEffect("button.ogg");
    EXPECT_EQ(audio.recentEffects().size(), 1u);

    Common::setPlayMusic(0, false);  // Turning a switch off stops nothing by itself.
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Playing);
    // The argument means "sound on": false pauses the music and true resumes it, although the
    // music switch is off by now.
    Common::pauseSound(false);
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Paused);
    Common::pauseSound(true);
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Playing);
    Common::stopAllSound();
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Stopped);
    Common::setPlayMusic(1, false);
}

}  // namespace
