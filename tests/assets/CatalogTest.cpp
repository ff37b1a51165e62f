/*
 * Checks the lists in AssetCatalog against the built asset folder: each sheet or animation file
 * must supply the frames and animations listed for it, and images, sounds and the font must be
 * there. The tests that load through the engine's caches use the shared fixture, which sets up a
 * headless renderer and collects log lines; the others look only at files or at names. Sheets are
 * loaded one catalog entry at a time and the frame cache is emptied after each, so an entry can't
 * pass on frames left by another.
 */
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/tools/AssetCatalog.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SaxParser.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "tests/assets/BuiltAssets.h"

namespace assettest {
namespace {

using CatalogTest = BuiltAssets;

// An animation file read as the game's loader reads it: element names and their text only.
class AnimationFile : public engine::SaxDelegate {
public:
    // Attributes are ignored. A new entry is opened at the start of each animation, so the name
    // and frames that follow go to the last one.
    void startElement(const char* name, const char**) override {
        element_ = name;
        if (element_ == "animation") {
            animations.emplace_back();
        }
    }
    // Clearing the name keeps the whitespace between elements from being taken as the text of the
    // one that just ended.
    void endElement(const char*) override { element_.clear(); }
    void textHandler(const char* text, int length) override {
        // The text comes with a length, so it is copied by that length. Each call counts as one
        // value: a sheet or frame is appended, while a name replaces what was there. The emptiness
        // checks guard back() against a name or frame that comes before any animation.
        const std::string value(text, static_cast<std::size_t>(length));
        if (element_ == "plist") {
            sheets.push_back(value);
        } else if (!animations.empty() && element_ == "name") {
            animations.back().first = value;
        } else if (!animations.empty() && element_ == "spriteFrame") {
            animations.back().second.push_back(value);
        }
    }

    std::vector<std::string> sheets;
    std::vector<std::pair<std::string, std::vector<std::string>>> animations;

private:
    std::string element_;
};

// A failed parse marks the test as failed but still returns what was collected. The checks are
// EXPECT because ASSERT can't be used in a function that returns a value.
AnimationFile readAnimationFile(const std::string& xml) {
    AnimationFile file;
    engine::SaxParser parser;
    EXPECT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(&file);
    EXPECT_TRUE(parser.parse(assetPath(xml))) << xml;
    return file;
}

bool isAnimationFile(const std::string& file) {
    return std::filesystem::path(file).extension() == ".xml";
}

// Loads a file the way the game does: a sheet directly, an animation file by its sheets.
void load(const std::string& file) {
    auto& cache = engine::SpriteFrameCache::instance();
    if (!isAnimationFile(file)) {
        EXPECT_TRUE(cache.addSpriteFramesWithFile(file)) << file;
        return;
    }
    // Sheet names in an animation file are resolved against that file's own full path, not looked
    // up as they stand.
    const std::string full = engine::FileUtils::instance().fullPathForFilename(file);
    for (const std::string& sheet : readAnimationFile(file).sheets) {
        EXPECT_TRUE(cache.addSpriteFramesWithFile(
            engine::FileUtils::instance().fullPathFromRelativeFile(sheet, full)))
            << sheet << " of " << file;
    }
}

// Each file alone must bring what is asked of it: a frame that only another screen's sheet
// has would be missing on the screen that needs it.
TEST_F(CatalogTest, EachLoadedFileBringsEveryFrameTheGameLooksUp) {
    auto& cache = engine::SpriteFrameCache::instance();
    const auto sets = AssetCatalog::frameSets();
    // With an empty catalog the loop below would check nothing and the test would pass.
    ASSERT_FALSE(sets.empty());
    for (const AssetCatalog::FrameSet& set : sets) {
        SCOPED_TRACE(set.file);
        load(set.file);
        for (const std::string& frame : set.frames) {
            EXPECT_NE(cache.spriteFrameByName(frame), nullptr) << frame;
        }
        // Empties the cache so the next file has to bring its own frames.
        cache.removeAll();
    }
    // A loader may skip something and still return success, so a log line also fails the test. The
    // message is evaluated only on failure, when there is a line for front() to return.
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

// Reads each animation file twice: once here for its names and frames, and again inside load() for
// its sheets. Every animation in the file must have a name and frames, but the file may define
// more than the catalog asks for.
TEST_F(CatalogTest, AnimationFilesDefineTheRequestedNamesFromTheirOwnSheets) {
    auto& cache = engine::SpriteFrameCache::instance();
    for (const AssetCatalog::AnimationSet& set : AssetCatalog::animationSets()) {
        SCOPED_TRACE(set.file);
        const AnimationFile file = readAnimationFile(set.file);
        EXPECT_FALSE(file.sheets.empty());
        std::map<std::string, std::vector<std::string>> defined;
        for (const auto& [name, frames] : file.animations) {
            EXPECT_FALSE(name.empty());
            EXPECT_FALSE(frames.empty()) << name;
            defined[name] = frames;
        }
        for (const std::string& name : set.animations) {
            EXPECT_EQ(defined.count(name), 1u) << name;
        }
        load(set.file);
        // Goes over all the animations defined in the file, not just the requested ones, so an
        // unused animation with a missing frame fails too.
        for (const auto& [name, frames] : defined) {
            for (const std::string& frame : frames) {
                EXPECT_NE(cache.spriteFrameByName(frame), nullptr) << name << ": " << frame;
            }
        }
        cache.removeAll();
    }
}

// Needs both a texture for each image and a silent log, since the fixture records whatever the
// loaders report.
TEST_F(CatalogTest, PlainImagesLoadThroughTheTextureCache) {
    for (const std::string& image : AssetCatalog::images()) {
        EXPECT_NE(engine::TextureCache::instance().addImage(image), nullptr) << image;
    }
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

TEST(CatalogFiles, SoundsAndTheFontAreInTheAssetFolder) {
    std::vector<std::string> files = AssetCatalog::sounds();
    files.push_back(AssetCatalog::font());
    for (const std::string& file : files) {
        const std::filesystem::path path = assetPath(file);
        // An ASSERT, so the test stops at a missing file: file_size throws when there is nothing
        // to measure.
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << file;
        EXPECT_GT(std::filesystem::file_size(path), 0u) << file;
    }
}

TEST(CatalogNames, PatternsAndBossBulletsFollowTheGamesNumbering) {
    EXPECT_EQ(AssetCatalog::stageBackground(12), "bg_12.jpg");
    EXPECT_EQ(AssetCatalog::enemySheet(4), "enemy_4.plist");
    EXPECT_EQ(AssetCatalog::bossSheet(2, 1), "bs_2_1.plist");
    // Every pair the bosses fire appears once over the twelve bosses, in its own boss's row.
    std::set<std::pair<int, int>> pairs;
    // Four sheets by three kinds make the twelve bosses. The first number of a pair must be the
    // boss's kind and the tens of the second its sheet, so for sheet 2 the second number runs from
    // 20 to 29.
    for (int sheet = 0; sheet <= 3; ++sheet) {
        for (int kind = 0; kind <= 2; ++kind) {
            for (const auto& pair : AssetCatalog::bossBullets(sheet, kind)) {
                EXPECT_EQ(pair.first, kind);
                EXPECT_EQ(pair.second / 10, sheet);
                // insert reports false for a pair already seen, so a bullet shared by two bosses,
                // or listed twice for one, fails here.
                EXPECT_TRUE(pairs.insert(pair).second);
            }
        }
    }
    EXPECT_EQ(pairs.size(), 32u);
    // Sheet 4 is one past the last, and must give an empty list.
    EXPECT_TRUE(AssetCatalog::bossBullets(4, 0).empty());
}

}  // namespace
}  // namespace assettest
