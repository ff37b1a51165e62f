/*
 * Exercises the path from animation definition XML to playable actions: the SAX delegator turns
 * text into GAnimate records, and the packer loads the sheets those files name, registers the
 * animations and later frees them. The fixture writes small definitions and sheets to a temporary
 * folder on the search path, so tests pass bare file names. Results are read back from the
 * engine's frame and animation caches and from the packer's own per-file maps. The caches and the
 * packer are shared by the whole process, so whatever a test loads has to be freed before the next
 * one runs.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/foundation/Singleton.h"
#include "Classes/tools/AnimatePacker.h"
#include "Classes/tools/AnimateSaxDelegator.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Repeat.h"
#include "engine/asset/AnimationCache.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SaxParser.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessTest.h"

namespace {

namespace fs = std::filesystem;

// A 4 × 2 RGBA image, enough for two 2 × 2 frames.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7f, 0xa8, 0x7d,
    0x63, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x0c, 0x19, 0xfe, 0x83, 0x01, 0x03, 0xba, 0x00, 0x00, 0x34, 0xfb, 0x13, 0xed, 0xfb, 0xb3,
    0x38, 0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Builds a plist sheet in which frame i sits at x = 2 * (i % 2), so the first frame covers
// {{0,0},{2,2}} and the second {{2,0},{2,2}}. A third would share the first one's rectangle, since
// the image is only four pixels wide.
std::string sheet(const std::string& image, const std::vector<std::string>& frames) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>frames</key><dict>";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        xml += "<key>" + frames[i] + "</key><dict><key>frame</key><string>{{" +
               std::to_string(2 * (i % 2)) +
               ",0},{2,2}}</string><key>offset</key><string>{0,0}</string>"
               "<key>rotated</key><false/><key>sourceSize</key><string>{2,2}</string></dict>";
    }
    xml +=
        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>" +
        image + "</string></dict></dict></plist>\n";
    return xml;
}

// Feeds the text straight to the delegator, with no file or packer involved. The outcome of
// parseText is not checked here, so callers judge a parse by the records returned.
std::vector<GAnimate> parse(const std::string& xml) {
    engine::SaxParser parser;
    AnimateSaxDelegator delegator;
    EXPECT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(&delegator);
    parser.parseText(xml.data(), xml.size());
    return delegator.animates();
}

// Definition files and their sheets in a folder of their own, on the search path. The sheets
// sit in a sub-folder so that sheet names are seen to resolve beside the definition file.
class AnimatePackerFiles : public harness::HeadlessTest {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // A folder left behind under a reused id is removed before anything is written.
        root_ = fs::temp_directory_path() / ("aerolance-anim-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "anim");
        // The length is passed explicitly because the PNG holds zero bytes, at which a plain C
        // string conversion would stop.
        write("anim/sheet.png", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
        write("anim/a.plist", sheet("sheet.png", {"a_0.png", "a_1.png"}));
        write("anim/b.plist", sheet("sheet.png", {"b_0.png"}));
        // Covers several cases at once: two sheets in one file, a frame name that neither sheet
        // has, and a second animation with no delay or flip elements.
        write("anim/two.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<animations>
    <plist>a.plist</plist>
    <animation>
        <name>spin</name><delay>0.25</delay><flipX>true</flipX>
        <spriteFrame>a_0.png</spriteFrame><spriteFrame>nowhere.png</spriteFrame>
        <spriteFrame>a_1.png</spriteFrame>
    </animation>
    <plist>b.plist</plist>
    <animation><name>blip</name><spriteFrame>b_0.png</spriteFrame></animation>
</animations>
)");
        // Defines "blip" again with a different delay and frame count, so a test can tell which
        // file's version is in force. It also shares b.plist with two.xml.
        write("anim/other.xml",
              "<a><plist>b.plist</plist><animation><name>blip</name><delay>1</delay>"
              "<spriteFrame>b_0.png</spriteFrame><spriteFrame>b_0.png</spriteFrame>"
              "</animation></a>");
        // The text ends inside the second animation's name. "half" is closed by then, while "lost"
        // is not.
        write("anim/broken.xml",
              "<a><plist>a.plist</plist><animation><name>half</name><delay>0.1</delay>"
              "<spriteFrame>a_0.png</spriteFrame></animation><animation><name>lost");
        const char noise[] = "\x89PNG not a definition file \0\x01\x02";
        // Subtracting one drops the literal's terminator but keeps the zero byte in the middle as
        // part of the file.
        write("anim/noise.xml", std::string(noise, sizeof noise - 1));
        engine::FileUtils::instance().addSearchPath((root_ / "anim").string());
    }
    void TearDown() override {
        // Frees every definition file the tests load, including none.xml, which is never written
        // but still gets a record when loaded. Names a test did not load are passed as well, so
        // freeing has to tolerate unknown files.
        for (const char* file : {"two.xml", "other.xml", "broken.xml", "noise.xml", "none.xml"}) {
            packer().freeAnimations(file);
        }
        fs::remove_all(root_);
    }

    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the caller goes on.
        std::ofstream(root_ / name, std::ios::binary) << text;
    }
    static AnimatePacker& packer() { return *Singleton<AnimatePacker>::getInstance(); }
    static engine::SpriteFrameCache& frames() { return engine::SpriteFrameCache::instance(); }
    // Gives a borrowed pointer, or null when no animation has that name. Look it up again after a
    // load or free instead of keeping it.
    static engine::Animation* cached(const char* name) {
        return engine::AnimationCache::instance().animationByName(name);
    }

    fs::path root_;
};

TEST(AnimateSaxDelegator, ReadsFieldsByElementAndIgnoresTheRest) {
    // The input mixes misplaced, nested, repeated and malformed elements. The name ahead of the
    // first animation must not leak into a record, and "nested.png" counts although it sits inside
    // an unknown element.
    const std::vector<GAnimate> read = parse(R"(<root ignored="yes">
        <name>before any animation</name>
        <animation><name>a</name><delay>0.5s</delay><flipX>True</flipX><flipY>true</flipY>
            <other>skip<spriteFrame>nested.png</spriteFrame></other></animation>
        <animation><name>b</name><name>b2</name><flipX>1</flipX><delay>none</delay></animation>
        <animation><delay>nan</delay></animation>
        <animation><delay>-3</delay><spriteFrame>x.png</spriteFrame></animation>
    </root>)");
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].name, "a");
    // The number is read up to the first character that does not fit, so "0.5s" gives 0.5.
    EXPECT_FLOAT_EQ(read[0].delay, 0.5f);
    // Flip flags match the exact text "true": both "True" here and "1" in the second animation
    // read as false.
    EXPECT_FALSE(read[0].flipX);
    EXPECT_TRUE(read[0].flipY);
    EXPECT_EQ(read[0].spriteFrames, std::vector<std::string>{"nested.png"});
    // A repeated element replaces the earlier value, so "b2" wins over "b".
    EXPECT_EQ(read[1].name, "b2");
    EXPECT_FALSE(read[1].flipX);
    EXPECT_EQ(read[1].delay, 0.0f);
    EXPECT_EQ(read[2].name, "");
    // Delays of "nan" and -3 both end up as 0, as does the non-numeric "none" above, so no record
    // carries a delay unusable as a duration.
    EXPECT_EQ(read[2].delay, 0.0f);
    EXPECT_EQ(read[3].delay, 0.0f);
    EXPECT_EQ(read[3].spriteFrames.size(), 1u);
}

TEST_F(AnimatePackerFiles, LoadsSheetsAndAnimationsAndFreesThemExactly) {
    // The second argument ends up as restoreOriginalFrame on the animations this call registers.
    packer().loadAnimations("two.xml", true);

    EXPECT_NE(frames().spriteFrameByName("a_1.png"), nullptr);
    EXPECT_NE(frames().spriteFrameByName("b_0.png"), nullptr);
    ASSERT_NE(cached("spin"), nullptr);
    EXPECT_EQ(cached("spin")->frames().size(), 2u) << "the unknown frame is skipped";
    EXPECT_FLOAT_EQ(cached("spin")->delayPerUnit(), 0.25f);
    EXPECT_TRUE(cached("spin")->restoreOriginalFrame());
    EXPECT_EQ(cached("blip")->delayPerUnit(), 0.0f);

    // Sheets are recorded as written in the definition and in document order, whereas the names
    // below are a set and so come out sorted.
    EXPECT_EQ(packer().sheetsByFile().at("two.xml"),
              (std::vector<std::string>{"a.plist", "b.plist"}));
    EXPECT_EQ(packer().namesByFile().at("two.xml"), (std::set<std::string>{"blip", "spin"}));
    EXPECT_TRUE(packer().definitions().at("spin").flipX);
    // Records are keyed by the name the caller passed, not by the resolved path. freeAnimations
    // must therefore be given the same string as loadAnimations.
    EXPECT_EQ(
        packer().sheetsByFile().count(engine::FileUtils::instance().fullPathForFilename("two.xml")),
        0u);

    // The sprite starts on a frame that "spin" does not use, so that restoring the original frame
    // at the end can be seen.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("b_0.png");
    headless.runInScene(sprite);
    engine::Sequence* flipped = packer().getSequence("spin");
    ASSERT_NE(flipped, nullptr);
    // Two usable frames at 0.25 seconds each give 0.5; the skipped name adds no time.
    EXPECT_FLOAT_EQ(flipped->duration(), 0.5f);
    sprite->runAction(flipped);
    // One step is needed before the flip and the first frame show on the sprite.
    headless.step();
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    EXPECT_EQ(sprite->displayFrame(), frames().spriteFrameByName("a_0.png"));
    headless.advance(0.5f);
    EXPECT_EQ(sprite->displayFrame(), frames().spriteFrameByName("b_0.png"))
        << "restoreOriginalFrame puts the first frame back";

    // Leaves an endless action running across the free, to check that it does not depend on the
    // caches for its frames.
    sprite->runAction(engine::RepeatForever::create(packer().getAnimate("spin")));
    packer().freeAnimations("two.xml");
    EXPECT_EQ(frames().spriteFrameByName("a_0.png"), nullptr);
    EXPECT_EQ(frames().spriteFrameByName("b_0.png"), nullptr);
    EXPECT_EQ(cached("spin"), nullptr);
    EXPECT_EQ(packer().getAnimate("spin"), nullptr);
    EXPECT_EQ(packer().getSequence("blip"), nullptr);
    EXPECT_EQ(packer().definitions().count("spin"), 0u);
    EXPECT_EQ(packer().sheetsByFile().count("two.xml"), 0u);
    EXPECT_EQ(packer().namesByFile().count("two.xml"), 0u);
    headless.advance(1.0f);  // The running animation keeps its frames alive.
    EXPECT_NE(sprite->displayFrame(), nullptr);

    // Loading after a free has to bring everything back, and the new flag must replace the one
    // from the first load.
    packer().loadAnimations("two.xml", false);
    EXPECT_NE(packer().getAnimate("spin"), nullptr);
    EXPECT_FALSE(cached("spin")->restoreOriginalFrame());
}

TEST_F(AnimatePackerFiles, LoadingAgainReplacesAndTheLastLoadOfANameWins) {
    packer().loadAnimations("two.xml", true);
    engine::Animation* first = cached("spin");
    packer().loadAnimations("two.xml", true);
    // Compares addresses without reading through "first", which the second load may have released.
    EXPECT_NE(cached("spin"), first);
    EXPECT_EQ(engine::AnimationCache::instance().size(), 2u);
    // The sheet list is rebuilt on each load; appending would give four entries.
    EXPECT_EQ(packer().sheetsByFile().at("two.xml").size(), 2u);

    packer().loadAnimations("other.xml", false);
    EXPECT_EQ(cached("blip")->frames().size(), 2u);
    EXPECT_EQ(packer().definitions().at("blip").delay, 1.0f);
    // Names are not counted per file, so freeing two.xml drops "blip" although other.xml supplied
    // the current version. The record for other.xml keeps the name, and freeing that file later
    // must cope with an animation already gone.
    packer().freeAnimations("two.xml");
    EXPECT_EQ(cached("blip"), nullptr) << "freeing either file removes the shared name";
    EXPECT_EQ(packer().namesByFile().at("other.xml").count("blip"), 1u);

    packer().freeAnimations("never-loaded.xml");
    // Freeing an unknown file adds no record, which leaves just other.xml.
    EXPECT_EQ(packer().namesByFile().size(), 1u);
}

TEST_F(AnimatePackerFiles, UnreadableFilesLoadWhatTheyCanAndAreStillRecorded) {
    packer().loadAnimations("broken.xml", false);
    EXPECT_NE(cached("half"), nullptr) << "the animation before the fault loads";
    EXPECT_EQ(packer().sheetsByFile().at("broken.xml"), std::vector<std::string>{"a.plist"});
    EXPECT_NE(frames().spriteFrameByName("a_0.png"), nullptr);

    // The first file exists but is not XML, and the second does not exist. Both must leave empty
    // records, as at() throws when the key is absent.
    for (const char* file : {"noise.xml", "none.xml"}) {
        // "half" from broken.xml is still cached, so the size is compared with its earlier value
        // and not with zero.
        const std::size_t before = engine::AnimationCache::instance().size();
        packer().loadAnimations(file, false);
        EXPECT_EQ(engine::AnimationCache::instance().size(), before) << file;
        EXPECT_TRUE(packer().sheetsByFile().at(file).empty()) << file;
        EXPECT_TRUE(packer().namesByFile().at(file).empty()) << file;
    }
    packer().freeAnimations("broken.xml");
    EXPECT_EQ(frames().spriteFrameByName("a_0.png"), nullptr);
}

TEST_F(AnimatePackerFiles, CreateSequenceChainsAndAssertsOnFewerThanTwo) {
    auto* wait = engine::DelayTime::create(0.5f);
    auto* call = engine::CallFunc::create([] {});
    // The argument list ends at the first nullptr, so the nine-second delay after it is ignored.
    // The duration is 0.5 + 0.25, with the instant call adding nothing.
    engine::Sequence* chained = packer().createSequence(
        wait, engine::DelayTime::create(0.25f), call, nullptr, engine::DelayTime::create(9.0f));
    EXPECT_FLOAT_EQ(chained->duration(), 0.75f);
    EXPECT_EQ(headless.countLogLines("createSequence"), 0u);

    (void)packer().createSequence(engine::DelayTime::create(0.1f), nullptr);
    ASSERT_EQ(headless.countLogLines("createSequence"), 1u);
    bool exact = false;
    for (const harness::LogLine& line : headless.logLines()) {
        // Level and full text must match on the same line, including the number at the end, so a
        // change to that message has to be repeated here.
        exact |= line.level == engine::LogLevel::Error &&
                 line.text == "Classes/tools/AnimatePacker function:createSequence line:263";
    }
    EXPECT_TRUE(exact);
}

}  // namespace
