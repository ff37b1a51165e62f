/*
 * Checks the built sprite sheets in two ways: that the engine's own cache can load them with their
 * frames inside the texture, and that no two sheets share a frame name unless one belongs to the
 * battle and the other to the shop. The expected names come straight from the property list, so
 * the cache is tested against the file and not against itself. The battle and shop groups are read
 * from the animation files with a small SAX delegate. The frame cache is one shared instance, so
 * the loading test removes a sheet again before it adds the next.
 */
#include <set>
#include <string>

#include "engine/asset/FileUtils.h"
#include "engine/asset/PropertyList.h"
#include "engine/asset/SaxParser.h"
#include "engine/asset/SpriteFrameCache.h"
#include "tests/assets/BuiltAssets.h"

namespace assettest {
namespace {

using SheetsTest = BuiltAssets;

// The frame names of a built sheet, read with the engine's property-list reader.
std::set<std::string> frameNames(const std::string& plist) {
    // A file that can't be read, or one without "frames", gives an empty set rather than an error,
    // so a caller that needs names has to check for that itself.
    std::set<std::string> names;
    const auto root = engine::readPropertyList(assetPath(plist));
    if (root) {
        if (const engine::PlistValue* frames = root->find("frames")) {
            for (const auto& [name, value] : frames->dictionary()) {
                names.insert(name);
            }
        }
    }
    return names;
}

// The "plist" elements of an animation file.
class SheetList : public engine::SaxDelegate {
public:
    // Any opening tag sets the flag afresh, so a tag nested inside a "plist" element would end the
    // collecting.
    void startElement(const char* name, const char**) override {
        inPlist_ = std::string(name) == "plist";
    }
    void endElement(const char*) override { inPlist_ = false; }
    // One call makes one entry, so a sheet name arrives whole when the parser hands it over in one
    // piece.
    void textHandler(const char* text, int length) override {
        if (inPlist_) {
            sheets.emplace_back(text, static_cast<std::size_t>(length));
        }
    }
    std::vector<std::string> sheets;

private:
    bool inPlist_ = false;
};

// The delegate is declared before the parser and so outlives it. A file that yields no names gives
// an empty list, which the caller asserts against.
std::vector<std::string> sheetsOf(const std::string& xml) {
    SheetList list;
    engine::SaxParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&list);
    parser.parse(assetPath(xml));
    return list.sheets;
}

TEST_F(SheetsTest, EverySheetLoadsAndEachFrameLiesInsideItsTexture) {
    const std::vector<std::string> sheets = assetsEndingIn(".plist");
    ASSERT_FALSE(sheets.empty());
    auto& cache = engine::SpriteFrameCache::instance();
    for (const std::string& sheet : sheets) {
        SCOPED_TRACE(sheet);
        const auto root = engine::readPropertyList(assetPath(sheet));
        ASSERT_TRUE(root.has_value());
        const engine::PlistValue* metadata = root->find("metadata");
        ASSERT_NE(metadata, nullptr);
        const int format = metadata->find("format")->asInt();
        EXPECT_TRUE(format == 2 || format == 3);
        ASSERT_TRUE(cache.addSpriteFramesWithFile(assetPath(sheet)));
        const std::set<std::string> names = frameNames(sheet);
        ASSERT_FALSE(names.empty());
        for (const std::string& name : names) {
            const engine::SpriteFrame* frame = cache.spriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name;
            const engine::Rect& rect = frame->rect();
            // The rect keeps the upright size, while a rotated frame lies on its side in the
            // texture: a 30 by 50 frame covers 50 across and 30 down.
            const float w = frame->isRotated() ? rect.size.height : rect.size.width;
            const float h = frame->isRotated() ? rect.size.width : rect.size.height;
            EXPECT_GE(rect.origin.x, 0) << name;
            EXPECT_GE(rect.origin.y, 0) << name;
            EXPECT_LE(rect.origin.x + w, frame->texture()->pixelsWide()) << name;
            EXPECT_LE(rect.origin.y + h, frame->texture()->pixelsHigh()) << name;
            EXPECT_LE(frame->texture()->pixelsWide(), 2048);
            EXPECT_LE(frame->texture()->pixelsHigh(), 2048);
            // The trimmed part sits inside the untrimmed frame.
            EXPECT_LE(rect.size.width, frame->originalSize().width) << name;
            EXPECT_LE(rect.size.height, frame->originalSize().height) << name;
        }
        // Without this, a name missing from a later sheet could still be found through an earlier
        // one.
        cache.removeSpriteFramesFromFile(assetPath(sheet));
    }
    // The message is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

// Two sheets resident at once must not both bring a frame name: the later one would shadow the
// earlier, and freeing one would take the other's frame with it. Only the battle's and the
// shop's sheets share names (the spent-gold digits and the tip), and the transition frees the
// one before it loads the other.
TEST_F(SheetsTest, OnlyTheBattleAndTheShopShareFrameNames) {
    std::set<std::string> battle;
    for (const std::string& s : sheetsOf("gameui.xml")) {
        battle.insert(s);
    }
    std::set<std::string> shop;
    for (const std::string& s : sheetsOf("shop.xml")) {
        shop.insert(s);
    }
    ASSERT_FALSE(battle.empty());
    ASSERT_FALSE(shop.empty());
    const std::vector<std::string> sheets = assetsEndingIn(".plist");
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::set<std::string> a = frameNames(sheets[i]);
        // Starting at i + 1 compares a pair once and never a sheet with itself.
        for (std::size_t j = i + 1; j < sheets.size(); ++j) {
            // Either sheet may come first in the listing, so both orders are tried. Names are
            // matched as exact strings; two battle sheets, or a sheet in neither group, still get
            // compared.
            const bool apart = (battle.count(sheets[i]) && shop.count(sheets[j])) ||
                               (shop.count(sheets[i]) && battle.count(sheets[j]));
            if (apart) {
                continue;
            }
            for (const std::string& name : frameNames(sheets[j])) {
                EXPECT_EQ(a.count(name), 0u)
                    << name << " is in " << sheets[i] << " and " << sheets[j];
            }
        }
    }
}

}  // namespace
}  // namespace assettest
