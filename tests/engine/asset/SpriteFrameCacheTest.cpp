/*
 * Loads sprite sheets that are generated on the spot, a painted PNG and a property list built from
 * strings, and checks the frames by their numbers and by drawing them. Further tests load damaged
 * and missing sheets, then follow frames and textures through removal. The frame cache, the
 * texture cache and the autorelease pool are shared, so the lifetime tests depend on who holds a
 * reference at each step and on draining the pool before asking what is unused.
 */
#include "engine/asset/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/asset/AssetFixture.h"

namespace {

using engine::Color4B;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

// Each quadrant has its own colour, so a frame that is mirrored, turned the wrong way or shifted
// shows a wrong colour at some sampled point.
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kClear{0, 0, 0, 0};

// The 16x8 image that the plain and the turned frame show: quadrants red, green (top), blue,
// white (bottom).
Color4B upright(int x, int y) {
    return y < 4 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
}

// A 64x32 sheet: the image as is at (0,0); turned a quarter clockwise at (16,0), 8 wide and 16
// high; and a yellow 8x8 trimmed image at (32,0).
Color4B sheetPixel(int x, int y) {
    if (x < 16 && y < 8) {
        return upright(x, y);
    }
    if (x >= 16 && x < 24 && y < 16) {
        // Undoes the quarter turn. Sheet pixel (23,0) shows upright(0,0), the red top left corner,
        // now at the top right; (16,0) shows upright(0,7), the blue bottom left corner, now at the
        // top left.
        return upright(y, 7 - (x - 16));
    }
    if (x >= 32 && x < 40 && y < 8) {
        return kYellow;
    }
    return kClear;
}

// Wraps ready-made frame entries and metadata entries in a complete document. Frames come first,
// so a document cut inside them has lost its metadata too.
std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n" +
           frames + "</dict>\n<key>metadata</key>\n<dict>\n" + metadata +
           "</dict>\n</dict>\n</plist>\n";
}

// One entry with the format 2 keys. For a turned frame the rectangle still gives the upright size:
// "{{16,0},{16,8}}" covers 8x16 pixels on the sheet. The key order matters to the tests that cut
// the text at sourceColorRect.
std::string format2Frame(const std::string& name, const std::string& rect, bool rotated,
                         const std::string& offset, const std::string& colorRect,
                         const std::string& size) {
    return "<key>" + name + "</key>\n<dict>\n<key>frame</key><string>" + rect +
           "</string>\n<key>offset</key><string>" + offset + "</string>\n<key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "\n<key>sourceColorRect</key><string>" + colorRect +
           "</string>\n<key>sourceSize</key><string>" + size + "</string>\n</dict>\n";
}

// The same data under the format 3 keys. spriteSize is always {8,8}, even for frames of 16x8, so
// the tests also show that a frame's size is taken from textureRect. aliases takes ready-made
// <string> elements.
std::string format3Frame(const std::string& name, const std::string& rect, bool rotated,
                         const std::string& offset, const std::string& size,
                         const std::string& aliases = "") {
    return "<key>" + name + "</key>\n<dict>\n<key>aliases</key><array>" + aliases +
           "</array>\n<key>spriteOffset</key><string>" + offset +
           "</string>\n<key>spriteSize</key><string>{8,8}</string>\n"
           "<key>spriteSourceSize</key><string>" +
           size + "</string>\n<key>textureRect</key><string>" + rect +
           "</string>\n<key>textureRotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "\n</dict>\n";
}

// An empty texture name leaves the key out altogether, which makes the loader derive the image's
// name from the sheet's.
std::string metadata(int format, const std::string& texture) {
    return "<key>format</key><integer>" + std::to_string(format) +
           "</integer>\n<key>size</key><string>{64,32}</string>\n" +
           (texture.empty() ? "" : "<key>textureFileName</key><string>" + texture + "</string>\n");
}

// The trimmed entry is consistent in itself: its 8x8 part at (18,16) of a 32x32 image has its
// centre at (22,20), which is 6 right of and 4 below (16,16). With y pointing up that is the
// offset {6,-4}.
const std::string kFormat2Frames =
    format2Frame("plain.png", "{{0,0},{16,8}}", false, "{0,0}", "{{0,0},{16,8}}", "{16,8}") +
    format2Frame("turned.png", "{{16,0},{16,8}}", true, "{0,0}", "{{0,0},{16,8}}", "{16,8}") +
    format2Frame("trimmed.png", "{{32,0},{8,8}}", false, "{6,-4}", "{{18,16},{8,8}}", "{32,32}");

class SpriteFrameCacheTest : public enginetest::AssetFixture {
protected:
    // The base SetUp comes first because it creates the engine and makes the folder searchable;
    // only the sheet's image is shared, and each test writes its own lists.
    void SetUp() override {
        AssetFixture::SetUp();
        ASSERT_TRUE(enginetest::writePng(folder_.file("sheet.png"), 64, 32, sheetPixel));
    }

    SpriteFrameCache& cache_ = SpriteFrameCache::instance();
};

// A helper because ASSERT_NE needs a function returning void. On a null frame it leaves this
// function only, and the calling test goes on to its next check.
void expectFrame(const SpriteFrame* frame, engine::Rect rect, bool rotated, Vec2 offset,
                 engine::Size original) {
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->rect(), rect);
    EXPECT_EQ(frame->isRotated(), rotated);
    EXPECT_EQ(frame->offset(), offset);
    EXPECT_EQ(frame->originalSize(), original);
}

TEST_F(SpriteFrameCacheTest, ReadsFormatsTwoAndThree) {
    // Both lists describe the same three images. The second has names ending in 3, so that all
    // frames can be in the cache together, and one alias.
    write("two.plist", plist(kFormat2Frames, metadata(2, "sheet.png")));
    write("three.plist",
          plist(format3Frame("plain3.png", "{{0,0},{16,8}}", false, "{0,0}", "{16,8}",
                             "<string>alias.png</string>") +
                    format3Frame("turned3.png", "{{16,0},{16,8}}", true, "{0,0}", "{16,8}") +
                    format3Frame("trimmed3.png", "{{32,0},{8,8}}", false, "{6,-4}", "{32,32}"),
                "<key>format</key><integer>3</integer>\n"
                "<key>realTextureFileName</key><string>sheet.png</string>\n"
                "<key>textureFileName</key><string>sheet.png</string>\n"));
    enginetest::LogCapture log;
    ASSERT_TRUE(cache_.addSpriteFramesWithFile("two.plist"));
    ASSERT_TRUE(cache_.addSpriteFramesWithFile("three.plist"));
    EXPECT_TRUE(log.lines().empty()) << log.all();
    // Three frames from each sheet and one more for the alias, which counts as an entry of its
    // own.
    EXPECT_EQ(cache_.size(), 7u);

    // The suffix selects the sheet: "plain.png" is from the format 2 list, "plain3.png" from the
    // format 3 one. Both must give identical values.
    for (const char* suffix : {"", "3"}) {
        SCOPED_TRACE(suffix);
        const std::string s = suffix;
        expectFrame(cache_.spriteFrameByName("plain" + s + ".png"), {0, 0, 16, 8}, false, {},
                    {16, 8});
        expectFrame(cache_.spriteFrameByName("turned" + s + ".png"), {16, 0, 16, 8}, true, {},
                    {16, 8});
        expectFrame(cache_.spriteFrameByName("trimmed" + s + ".png"), {32, 0, 8, 8}, false, {6, -4},
                    {32, 32});
    }
    // The alias was listed by plain3.png and has the same rectangle, offset and size.
    expectFrame(cache_.spriteFrameByName("alias.png"), {0, 0, 16, 8}, false, {}, {16, 8});
    // One image for both sheets.
    EXPECT_EQ(cache_.spriteFrameByName("plain.png")->texture(),
              cache_.spriteFrameByName("plain3.png")->texture());
    // The sheets name the same image file, so the second load has to reuse the first one's
    // texture.
    EXPECT_EQ(engine::TextureCache::instance().size(), 1u);

    const engine::FrameTexCoords turned = cache_.spriteFrameByName("turned.png")->texCoords();
    // The corners are those of the upright image, looked up where the turn put them. The stored
    // area spans x 16 to 24 of 64 and y 0 to 16 of 32, and v grows downwards. The image's left
    // edge lies along the top of that area, so both left corners have v = 0 and both right corners
    // have v = 16/32 = 0.5.
    EXPECT_EQ(turned.bottomLeft, (Vec2{16.0f / 64, 0}));
    EXPECT_EQ(turned.topLeft, (Vec2{24.0f / 64, 0}));
    EXPECT_EQ(turned.bottomRight, (Vec2{16.0f / 64, 0.5f}));
    EXPECT_EQ(turned.topRight, (Vec2{24.0f / 64, 0.5f}));
}

// The quad a sprite of this frame centred at `center` draws: the trimmed image sits at its
// offset from the centre of the untrimmed one.
engine::Quad spriteQuad(const SpriteFrame& frame, Vec2 center) {
    const Vec2 middle = center + frame.offset();
    // Half of the upright size, for a turned frame as well: the turn is dealt with entirely by the
    // texture coordinates.
    const float halfW = frame.rect().size.width / 2;
    const float halfH = frame.rect().size.height / 2;
    const engine::FrameTexCoords uv = frame.texCoords();
    // Corners in the order bottom left, bottom right, top left, top right, each paired with the
    // texture coordinate of the same corner.
    return {{{middle.x - halfW, middle.y - halfH}, uv.bottomLeft, {}},
            {{middle.x + halfW, middle.y - halfH}, uv.bottomRight, {}},
            {{middle.x - halfW, middle.y + halfH}, uv.topLeft, {}},
            {{middle.x + halfW, middle.y + halfH}, uv.topRight, {}}};
}

// Checks the numbers by their effect: the plain and the turned frame must look the same on screen
// although their pixels lie differently on the sheet.
TEST_F(SpriteFrameCacheTest, FramesDrawAsTheImagesTheyCut) {
    write("two.plist", plist(kFormat2Frames, metadata(2, "sheet.png")));
    ASSERT_TRUE(cache_.addSpriteFramesWithFile("two.plist"));
    engine::RenderQueue queue;
    // Centres in scene coordinates, with y pointing up, and far enough apart that the quads do not
    // touch.
    const Vec2 plain{100, 700}, turned{200, 700}, trimmed{300, 700};
    for (const auto& [name, center] :
         {std::pair{"plain.png", plain}, std::pair{"turned.png", turned},
          std::pair{"trimmed.png", trimmed}}) {
        const SpriteFrame* frame = cache_.spriteFrameByName(name);
        ASSERT_NE(frame, nullptr);
        queue.addQuad(frame->texture(), engine::BlendMode::Alpha, spriteQuad(*frame, center));
    }
    const enginetest::Image image = enginetest::drawAndCapture(*backend_, queue, folder_);
    // The width the fixture gave its renderer; a capture of another size would make the positions
    // below meaningless.
    ASSERT_EQ(image.wide, 480);
    auto at = [&](Vec2 point, float dx, float dy) {
        // Image rows count from the top and scene y from the bottom, so the height of 800 is used
        // to flip them: 2 above a centre at y = 700 is row 98.
        return image.at(static_cast<int>(point.x + dx), static_cast<int>(800 - (point.y + dy)));
    };
    for (const Vec2 center : {plain, turned}) {
        SCOPED_TRACE(center.x);
        EXPECT_EQ(at(center, -4, 2), kRed);
        EXPECT_EQ(at(center, 4, 2), kGreen);
        EXPECT_EQ(at(center, -4, -2), kBlue);
        EXPECT_EQ(at(center, 4, -2), kWhite);
        // The image reaches 4 above its centre, so 6 above is background. A turned frame drawn 8
        // wide and 16 high would cover this point.
        EXPECT_EQ(at(center, 0, 6), kBlack);
    }
    // Trimmed: the yellow square sits 6 right of and 4 below the centre of its 32x32 frame.
    EXPECT_EQ(at(trimmed, 6, -4), kYellow);
    // The square spans columns 302 to 309 and rows 100 to 107. This is its last pixel at the lower
    // right, (309,107).
    EXPECT_EQ(at(trimmed, 9, -7), kYellow);
    // The centre of the untrimmed image lies left of the square: column 300, where the square
    // begins at 302.
    EXPECT_EQ(at(trimmed, 0, 0), kBlack);
    // Row 99, one pixel above the square's top row. A wrong sign on the vertical offset would put
    // yellow here.
    EXPECT_EQ(at(trimmed, 6, 1), kBlack);
}

// Each case damages a sheet in one way and lists the frames that must still be usable. The load
// reports failure in every case, even when a good frame was kept, so a false result does not mean
// that nothing was added.
TEST_F(SpriteFrameCacheTest, BrokenSheetsKeepTheFramesThatCouldBeRead) {
    const std::string whole = plist(kFormat2Frames, metadata(2, ""));
    struct Case {
        const char* name;
        std::string text;
        std::vector<const char*> frames;
    };
    const std::string plainFrame =
        format2Frame("plain.png", "{{0,0},{16,8}}", false, "{0,0}", "{{0,0},{16,8}}", "{16,8}");
    // Puts the good frame first and a turned one with the given values after it, so just one field
    // differs between these cases.
    auto withTurned = [&](const std::string& rect, const std::string& offset) {
        return plist(
            plainFrame + format2Frame("turned.png", rect, true, offset, "{{0,0},{16,8}}", "{16,8}"),
            metadata(2, ""));
    };
    // The cut cases lose the metadata, so plain.png has to load without a format number or an
    // image name. In the first of them turned.png already has its rectangle, offset and rotation,
    // yet is dropped because its dictionary was never finished. The frame outside the image starts
    // at x = 60 and takes 8 columns once turned, reaching 68 on a sheet 64 wide.
    const Case cases[] = {
        {"cut inside a frame",
         whole.substr(0, whole.find("<key>sourceColorRect", whole.find("turned"))),
         {"plain.png"}},
        {"cut between frames", whole.substr(0, whole.find("<key>turned.png")), {"plain.png"}},
        {"cut inside a number",
         whole.substr(0, whole.find(",8}}", whole.find("turned"))),
         {"plain.png"}},
        {"malformed rectangle", withTurned("{{16,0},{16}}", "{0,0}"), {"plain.png"}},
        {"malformed offset", withTurned("{{16,0},{16,8}}", "{x,0}"), {"plain.png"}},
        {"frame outside the image", withTurned("{{60,0},{16,8}}", "{0,0}"), {"plain.png"}},
        {"negative frame", withTurned("{{16,0},{-16,8}}", "{0,0}"), {"plain.png"}},
        {"frame not a dictionary",
         plist(plainFrame + "<key>turned.png</key><string>{{16,0},{16,8}}</string>\n",
               metadata(2, "")),
         {"plain.png"}},
        {"unknown format", plist(kFormat2Frames, metadata(7, "")), {}},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", {}},
        {"not a property list", "<html><body/></html>", {}},
        {"not XML", std::string("\x89PNG\r\n\x1a\n\0\0", 10), {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sheet's image is its own name with .png when the list does not say.
        write("broken.plist", c.text);
        // Every round copies to the same name, so an existing file has to be overwritten; without
        // the option the copy would throw from the second round on.
        std::filesystem::copy_file(folder_.file("sheet.png"), folder_.file("broken.png"),
                                   std::filesystem::copy_options::overwrite_existing);
        enginetest::LogCapture log;
        EXPECT_FALSE(cache_.addSpriteFramesWithFile("broken.plist"));
        EXPECT_GE(log.lines().size(), 1u);
        // The count catches extra frames, and the loop below catches a wrong one.
        EXPECT_EQ(cache_.size(), c.frames.size()) << log.all();
        for (const char* name : c.frames) {
            EXPECT_NE(cache_.spriteFrameByName(name), nullptr) << name;
        }
        // A sheet that loaded only in part can still be removed by its name, and the next case
        // needs an empty cache to make its count meaningful.
        cache_.removeSpriteFramesFromFile("broken.plist");
        EXPECT_EQ(cache_.size(), 0u);
    }
}

// Three kinds of absence: a missing list and a missing image each fail with one log line naming
// what was not found, while an unknown frame name just gives null.
TEST_F(SpriteFrameCacheTest, MissingSheetsImagesAndFrames) {
    write("lost.plist", plist(kFormat2Frames, metadata(2, "nothere.png")));
    enginetest::LogCapture log;
    EXPECT_FALSE(cache_.addSpriteFramesWithFile("nosuch.plist"));
    EXPECT_EQ(log.count("nosuch.plist"), 1);
    EXPECT_FALSE(cache_.addSpriteFramesWithFile("lost.plist"));
    EXPECT_EQ(log.count("nothere.png"), 1) << log.all();
    EXPECT_EQ(cache_.size(), 0u);
    // A sheet whose image is missing is not marked as loaded, even though its list was read
    // without fault.
    EXPECT_FALSE(cache_.isSheetLoaded("lost.plist"));

    const std::size_t before = log.lines().size();
    EXPECT_EQ(cache_.spriteFrameByName("nosuchframe.png"), nullptr);
    EXPECT_EQ(log.lines().size(), before);  // Silent: the sprite that asked says so.
}

// Both sheets define plain.png, so the name passes from a to b. Removal has to go by which sheet
// supplied the frame now in the cache, not by the names in the list.
TEST_F(SpriteFrameCacheTest, RemovingASheetRemovesOnlyItsOwnFrames) {
    write("a.plist", plist(kFormat2Frames, metadata(2, "sheet.png")));
    write("b.plist", plist(format2Frame("plain.png", "{{32,0},{8,8}}", false, "{0,0}",
                                        "{{0,0},{8,8}}", "{8,8}"),
                           metadata(2, "sheet.png")));
    ASSERT_TRUE(cache_.addSpriteFramesWithFile("a.plist"));
    SpriteFrame* fromA = cache_.spriteFrameByName("turned.png");
    ASSERT_TRUE(cache_.addSpriteFramesWithFile("a.plist"));  // Loaded already: unchanged.
    // The same pointer shows that the second load did not build the frames again; sprites and
    // callers holding one are not left with an outdated copy.
    EXPECT_EQ(cache_.spriteFrameByName("turned.png"), fromA);
    ASSERT_TRUE(cache_.addSpriteFramesWithFile("b.plist"));
    EXPECT_EQ(cache_.spriteFrameByName("plain.png")->rect().size.width, 8);  // b replaced it.
    // Still three: b's plain.png took the place of a's instead of adding an entry.
    EXPECT_EQ(cache_.size(), 3u);

    cache_.removeSpriteFramesFromFile("a.plist");
    EXPECT_FALSE(cache_.isSheetLoaded("a.plist"));
    EXPECT_EQ(cache_.spriteFrameByName("turned.png"), nullptr);
    EXPECT_EQ(cache_.spriteFrameByName("trimmed.png"), nullptr);
    ASSERT_NE(cache_.spriteFrameByName("plain.png"), nullptr);
    // The width of 8 marks it as b's frame; a's was 16 wide. Removing a must leave it in place.
    EXPECT_EQ(cache_.spriteFrameByName("plain.png")->rect().size.width, 8);

    cache_.removeSpriteFramesFromFile(folder_.file("b.plist"));  // By full path too.
    EXPECT_EQ(cache_.size(), 0u);
    // Removing a sheet that was never loaded must simply do nothing.
    cache_.removeSpriteFramesFromFile("never.plist");
}

// Walks one texture from fully used to released. The holders are the texture cache, the frames,
// and one RefPtr that stands in for a sprite; each step takes one hold away and checks what
// remains.
TEST_F(SpriteFrameCacheTest, UnusedMeansOnlyTheCacheHoldsIt) {
    write("two.plist", plist(kFormat2Frames, metadata(2, "sheet.png")));
    ASSERT_TRUE(cache_.addSpriteFramesWithFile("two.plist"));
    // Lets go of the references the pool still has from loading. Without this the frames would not
    // count as unused further down.
    engine::AutoreleasePool::instance().drain();
    engine::TextureCache& textures = engine::TextureCache::instance();
    const engine::Texture* sheet = textures.textureForKey("sheet.png");
    ASSERT_NE(sheet, nullptr);

    textures.removeUnusedTextures();
    EXPECT_EQ(textures.textureForKey("sheet.png"), sheet);  // The frames use it.

    // A sprite still showing a frame keeps that frame and so the texture.
    const engine::RefPtr<SpriteFrame> shown = cache_.spriteFrameByName("turned.png");
    // plain.png and trimmed.png are held by the cache alone and go; turned.png has a second holder
    // in shown and stays.
    cache_.removeUnusedSpriteFrames();
    EXPECT_EQ(cache_.size(), 1u);
    EXPECT_EQ(cache_.spriteFrameByName("turned.png"), shown.get());
    EXPECT_FALSE(cache_.isSheetLoaded("two.plist")) << "two of its frames are gone";

    // Takes the last frame out of the cache by name. It lives on through shown, and so does its
    // hold on the texture, which is why the next call removes nothing.
    cache_.removeSpriteFrameByName("turned.png");
    textures.removeUnusedTextures();
    EXPECT_EQ(textures.size(), 1u);
    // The sheet started with three frames, each with its own hold; the two that were dropped have
    // given theirs back.
    EXPECT_EQ(shown->texture()->referenceCount(), 2u);  // The cache's and the frame's.
    // Removal by key does not ask whether the texture is in use: the cache forgets it, and the
    // frame becomes the only owner.
    textures.removeTextureForKey("sheet.png");
    EXPECT_EQ(textures.size(), 0u);
    EXPECT_EQ(shown->texture()->pixelsWide(), 64);  // Alive while the frame holds it.

    // With none of its frames left the sheet loads again.
    cache_.removeUnusedSpriteFrames();
    EXPECT_FALSE(cache_.isSheetLoaded("two.plist"));
    // The texture cache was empty at this point, so the load has to bring the image in again as
    // well as the frames. All three names return, including the one removed by hand.
    EXPECT_TRUE(cache_.addSpriteFramesWithFile("two.plist"));
    EXPECT_EQ(cache_.size(), 3u);
}

// A screen that leaves a frame on show while the unused ones are dropped, then comes back.
TEST_F(SpriteFrameCacheTest, ASheetThatLostSomeFramesLoadsThemAgain) {
    write("two.plist", plist(kFormat2Frames, metadata(2, "sheet.png")));
    ASSERT_TRUE(cache_.addSpriteFramesWithFile("two.plist"));
    // Has to be taken before the unused frames are dropped, as it is what makes turned.png count
    // as used.
    const engine::RefPtr<SpriteFrame> shown = cache_.spriteFrameByName("turned.png");
    engine::AutoreleasePool::instance().drain();
    cache_.removeUnusedSpriteFrames();
    ASSERT_EQ(cache_.size(), 1u);

    // The sheet is partly present, so it must not be taken for loaded: the two missing frames have
    // to come back.
    EXPECT_TRUE(cache_.addSpriteFramesWithFile("two.plist"));
    EXPECT_EQ(cache_.size(), 3u);
    EXPECT_TRUE(cache_.isSheetLoaded("two.plist"));
    EXPECT_NE(cache_.spriteFrameByName("turned.png"), nullptr);
    // The texture stayed in its cache all along, so the old frame and the one now cached under
    // that name share it. Whether they are the same frame object is left open.
    EXPECT_EQ(shown->texture(), cache_.spriteFrameByName("turned.png")->texture());
}

}  // namespace
