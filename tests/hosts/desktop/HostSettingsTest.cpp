/*
 * Checks how parseHostSettings turns a command line, environment variables and built-in defaults
 * into HostSettings, and what it answers when it cannot. Each test writes its arguments as one
 * string; the fixture splits it and supplies a HostDefaults whose environment and data folder come
 * from its own members, so the real environment plays no part. A result carries either settings, a
 * request for help, or a message that says what is wrong. Tests change the fake environment
 * between parses, and each parse sees it as it is then.
 */
#include "hosts/sdl/HostSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

using aerolance::HostSettings;
using aerolance::parseHostSettings;

// Splits on whitespace alone, so no argument can contain a space. Stream extraction never yields
// an empty word, so '' stands for an empty argument: "--assets ''" gives two words, the second of
// them empty.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word == "''" ? "" : word);
    }
    return out;
}

class HostSettingsTest : public ::testing::Test {
protected:
    // Both callbacks capture the fixture, not copies of its members, so they read environment_ and
    // add to dataFolderAsked_ as these stand during the call.
    aerolance::HostSettingsResult parse(const std::string& line) {
        aerolance::HostDefaults defaults;
        // Answers as getenv does, with null for a name that is not set. The pointer leads into the
        // map's own string and holds only until that entry is changed or erased.
        defaults.environment = [this](const char* name) -> const char* {
            const auto it = environment_.find(name);
            return it == environment_.end() ? nullptr : it->second.c_str();
        };
        defaults.assetFolder = "/build/assets";
        defaults.dataFolder = [this] {
            ++dataFolderAsked_;
            return std::string("/home/user/.local/share/aerolance/");
        };
        return parseHostSettings(words(line), defaults);
    }

    std::map<std::string, std::string> environment_;
    // Adds up over all parses of one test, so a test that counts must set it back to 0 first.
    int dataFolderAsked_ = 0;
};

TEST_F(HostSettingsTest, DefaultsEnvironmentAndFlagsInThatOrder) {
    auto plain = parse("");
    // Stops the test here if parsing failed, since the lines below dereference the optional
    // settings.
    ASSERT_TRUE(plain.settings) << plain.message;
    EXPECT_EQ(plain.settings->assetFolder, "/build/assets");
    EXPECT_EQ(plain.settings->dataFolder, "/home/user/.local/share/aerolance/");
    EXPECT_EQ(plain.settings->timeService, "");
    EXPECT_FALSE(plain.settings->headless);
    EXPECT_FALSE(plain.settings->sample);
    EXPECT_FALSE(plain.settings->frames);
    EXPECT_FALSE(plain.settings->seed);
    EXPECT_FALSE(plain.settings->scale) << "a kept window keeps its size";
    EXPECT_FALSE(plain.settings->capturesAny());

    environment_ = {{"AEROLANCE_ASSETS", "/env/assets"},
                    {"AEROLANCE_DATA", "/env/data"},
                    {"AEROLANCE_TIME_SERVICE", "http://127.0.0.1:8731/"}};
    auto fromEnvironment = parse("");
    ASSERT_TRUE(fromEnvironment.settings);
    EXPECT_EQ(fromEnvironment.settings->assetFolder, "/env/assets");
    EXPECT_EQ(fromEnvironment.settings->dataFolder, "/env/data");
    EXPECT_EQ(fromEnvironment.settings->timeService, "http://127.0.0.1:8731/");

    // The first parse above took the data folder from the callback and so raised the count. It
    // starts from 0 again here to show that --data alone keeps the callback from running.
    dataFolderAsked_ = 0;
    environment_.clear();
    auto fromFlags = parse("--assets /a --data=/d --time-service https://time.example/");
    ASSERT_TRUE(fromFlags.settings);
    EXPECT_EQ(fromFlags.settings->assetFolder, "/a");
    EXPECT_EQ(fromFlags.settings->dataFolder, "/d");
    EXPECT_EQ(fromFlags.settings->timeService, "https://time.example/");
    // The user's data folder is made when asked for, so it is asked only when needed.
    EXPECT_EQ(dataFolderAsked_, 0);
    // The scheme is matched in any mix of cases, but the address is kept exactly as it was typed.
    for (const char* url : {"HTTP://time.example/", "Https://time.example/"}) {
        const auto anyCase = parse(std::string("--data /d --time-service ") + url);
        ASSERT_TRUE(anyCase.settings) << url << ": " << anyCase.message;
        EXPECT_EQ(anyCase.settings->timeService, url);
    }
}

// Sets the run and capture flags together and checks each parsed value, then which frames the two
// capture flags pick between them.
TEST_F(HostSettingsTest, RunAndCaptureFlags) {
    auto run = parse(
        "--headless --frames 600 --touches play.txt --capture-dir out "
        "--capture-every 100 --capture-at 5,3,250 --seed 4294967295 --scale 1.5 --density 2 "
        "--sample");
    ASSERT_TRUE(run.settings) << run.message;
    const HostSettings& s = *run.settings;
    EXPECT_TRUE(s.headless);
    EXPECT_TRUE(s.sample);
    EXPECT_EQ(s.frames, 600);
    EXPECT_EQ(s.touchScript, "play.txt");
    EXPECT_EQ(s.captureFolder, "out");
    // The frames were given as 5,3,250 and come out in ascending order.
    EXPECT_EQ(s.captureAt, (std::vector<long>{3, 5, 250}));
    EXPECT_EQ(s.seed, 4294967295u);
    // An unset scale falls back to 0, which fails the comparison instead of dereferencing an empty
    // optional.
    EXPECT_FLOAT_EQ(s.scale.value_or(0.0f), 1.5f);
    EXPECT_EQ(s.density.value_or(0), 2);
    // A frame is captured if either flag asks for it: 3 and 250 are in the list, 100 and 300 are
    // multiples of 100, and 4 and 299 are neither.
    for (const auto& [frame, captured] :
         {std::pair{3L, true}, std::pair{4L, false}, std::pair{100L, true}, std::pair{250L, true},
          std::pair{299L, false}, std::pair{300L, true}}) {
        EXPECT_EQ(s.capturesFrame(frame), captured) << frame;
    }
    // The smallest accepted values, here in the form with an equals sign. A seed may be 0, while
    // frames start at 1.
    EXPECT_TRUE(parse("--seed=0 --frames=1").settings);
}

TEST_F(HostSettingsTest, BadFlagsSayWhatIsWrong) {
    // Each line is paired with a part of the message it must produce. The numbers sit just outside
    // their ranges or are not wholly numeric: 4294967296 is one more than 32 bits hold, and the
    // long row of nines overflows 64 bits. The word nan matters because it can be read as a float
    // yet compares false with both bounds.
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "unknown argument \"--bogus\""},
        {"stray", "unknown argument \"stray\""},
        {"--frames", "--frames needs a value"},
        {"--frames 0", "--frames takes a whole number"},
        {"--frames 12x", "--frames takes a whole number"},
        {"--frames -3", "--frames takes a whole number"},
        {"--frames 99999999999999999999", "--frames takes a whole number"},
        {"--capture-every 0", "--capture-every takes a whole number"},
        {"--capture-at 5,,6", "--capture-at takes frame numbers"},
        {"--capture-at 0", "--capture-at takes frame numbers"},
        {"--capture-at 5,", "--capture-at takes frame numbers"},
        {"--seed 4294967296", "--seed takes a whole number from 0 to 4294967295"},
        {"--seed -1", "--seed takes a whole number"},
        {"--scale 0", "--scale takes a number from 0.1 to 8"},
        {"--scale abc", "--scale takes a number"},
        {"--scale nan", "--scale takes a number"},
        {"--scale 2x", "--scale takes a number"},
        {"--density 4", "--density takes a whole number from 1 to 3"},
        {"--density 1.5", "--density takes a whole number"},
        {"--headless", "--headless needs --frames N"},
        {"--headless=yes --frames 1", "--headless takes no value"},
        {"--sample=1", "--sample takes no value"},
        {"--assets ''", "--assets needs a non-empty value"},
        {"--data", "--data needs a value"},
        {"--time-service ftp://host/", "http:// or https://"},
        {"--time-service localhost:8731", "http:// or https://"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        const auto result = parse(line);
        EXPECT_FALSE(result.settings);
        EXPECT_FALSE(result.help);
        EXPECT_NE(result.message.find(message), std::string::npos) << result.message;
    }
    // An address from the environment must pass the scheme check too, so a bad one fails even with
    // no arguments.
    environment_ = {{"AEROLANCE_TIME_SERVICE", "file:///etc/passwd"}};
    EXPECT_FALSE(parse("").settings);
}

TEST_F(HostSettingsTest, HelpListsTheFlags) {
    // Help wins over the valid flag before it and the unknown one after it. The message then holds
    // the help text and settings stay empty, so a caller has to look at help to tell this from an
    // error.
    const auto result = parse("--frames 3 --help --bogus");
    EXPECT_TRUE(result.help);
    EXPECT_FALSE(result.settings);
    for (const char* flag :
         {"--assets", "--data", "--headless", "--frames", "--touches", "--capture-dir",
          "--capture-every", "--capture-at", "--seed", "--scale", "--density", "--time-service"}) {
        EXPECT_NE(result.message.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
