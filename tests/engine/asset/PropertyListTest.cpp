/*
 * Checks the property list reader at its three levels: whole documents that must be complete,
 * partial reads that keep what came before a cut, and the small "{x,y}" and "{{x,y},{w,h}}"
 * strings that atlases store as text. The strict parser answers with nothing and a log line for a
 * broken document, while the partial one returns a root together with a complete flag. The string
 * helpers accept a whole match or nothing.
 */
#include "engine/asset/PropertyList.h"

#include <gtest/gtest.h>

#include "tests/engine/render/HeadlessRender.h"

namespace {

using engine::PlistValue;

// Shared by the strict and the partial test. "count" stands once before the list and once after it
// with different values, so the value read tells how far the reader got.
const char* const kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>hero &amp; wing</string>
    <key>count</key><integer>-42</integer>
    <key>scale</key><real>0.75</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>empty</key><string/>
    <key>list</key>
    <array><integer>1</integer><dict><key>deep</key><string>yes</string></dict><array/></array>
    <key>count</key><integer>7</integer>
</dict>
</plist>)";

// The pointers from find() are used unchecked where the key is known to be in the document; a key
// that is absent gives null, as the last line shows.
TEST(PropertyListTest, ReadsEveryValueType) {
    const auto root = engine::parsePropertyList(kDocument);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->type(), PlistValue::Type::Dictionary);
    EXPECT_EQ(root->find("name")->text(), "hero & wing");
    EXPECT_EQ(root->find("count")->asInt(), 7);  // A repeated key: the last one holds.
    EXPECT_EQ(root->find("count")->type(), PlistValue::Type::Integer);
    EXPECT_FLOAT_EQ(root->find("scale")->asFloat(), 0.75f);
    EXPECT_TRUE(root->find("on")->asBool());
    EXPECT_FALSE(root->find("off")->asBool());
    EXPECT_EQ(root->find("empty")->text(), "");
    const PlistValue* list = root->find("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->array().size(), 3u);
    EXPECT_EQ(list->array()[0].asInt(), 1);
    EXPECT_EQ(list->array()[1].find("deep")->text(), "yes");
    EXPECT_EQ(list->array()[2].type(), PlistValue::Type::Array);
    EXPECT_EQ(root->find("missing"), nullptr);
}

// The cases cover text that is not a property list, documents cut short, and well-formed XML with
// a wrong structure: a value without a key, an unknown element, an element inside a string, a root
// that is not a dictionary, and two roots or none.
TEST(PropertyListTest, BrokenDocumentsGiveNothingAndALogLine) {
    const char* const cases[] = {
        "",
        "just text",
        "<html><body/></html>",
        "<plist><dict><key>a</key><string>b</string>",         // Cut short.
        "<plist><dict><key>a</key><string>b</string></dict>",  // Cut before </plist>.
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><dict><key>a</key><widget/></dict></plist>",
        "<plist><dict><key>a</key><string>x<dict/></string></dict></plist>",
        "<plist><array><string>not a dict</string></array></plist>",
        "<plist><dict/><dict/></plist>",
        "<plist><plist><dict/></plist></plist>",
        "<plist><key>a</key><dict/></plist>",
        "<plist></plist>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        // A fresh capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        enginetest::LogCapture log;
        EXPECT_FALSE(engine::parsePropertyList(xml));
        EXPECT_GE(log.lines().size(), 1u);
    }

    // Nested far deeper than any atlas, whole or cut short: refused, not freed off the stack.
    std::string deep = "<plist><dict><key>k</key>";
    // The arrays are never closed, so the reader has to stop on the way down, at its limit of 64,
    // rather than at the end of the input. Recursion to this depth, in reading or in freeing,
    // could exhaust the stack.
    for (int i = 0; i < 200000; ++i) {
        deep += "<array>";
    }
    enginetest::LogCapture log;
    EXPECT_FALSE(engine::parsePropertyList(deep));
    EXPECT_EQ(log.count("nested deeper than 64 levels"), 1) << log.all();
}

TEST(PropertyListTest, LenientReadKeepsWhatCameBeforeTheCut) {
    const std::string whole = kDocument;
    // The cut falls inside the list, right after its first integer. The list therefore has one
    // entry, and "count" is still -42 because the 7 that replaces it comes later.
    const std::string cut = whole.substr(0, whole.find("<dict><key>deep"));
    enginetest::LogCapture log;
    const engine::PlistReadResult result = engine::parsePropertyListPartial(cut);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.root.find("name")->text(), "hero & wing");
    EXPECT_EQ(result.root.find("count")->asInt(), -42);
    ASSERT_NE(result.root.find("list"), nullptr);
    EXPECT_EQ(result.root.find("list")->array().size(), 1u);
    EXPECT_EQ(log.lines().size(), 1u) << log.all();

    EXPECT_TRUE(engine::parsePropertyListPartial(kDocument).complete);
    // A document of another kind still gives a usable root, an empty dictionary, so callers can
    // search it without a check.
    EXPECT_TRUE(engine::parsePropertyListPartial("<html/>").root.dictionary().empty());
    EXPECT_FALSE(engine::readPropertyList("no/such/file.plist"));
}

TEST(PropertyListTest, AtlasPairsAndRectangles) {
    using Pair = std::pair<float, float>;
    // Spaces are allowed around the braces and the numbers, and the numbers may be negative or
    // fractional.
    EXPECT_EQ(engine::parsePlistPair("{3,-4.5}"), (Pair{3, -4.5f}));
    EXPECT_EQ(engine::parsePlistPair(" { 3 , 4 } "), (Pair{3, 4}));
    // Missing braces, a missing half, text after the closing brace, letters, nan and extra nesting
    // are all refused; none of them yields a partly filled pair.
    for (const char* bad : {"", "{3}", "{3,4", "3,4", "{3,4}x", "{a,4}", "{3,nan}", "{{3,4}}"}) {
        EXPECT_FALSE(engine::parsePlistPair(bad)) << bad;
    }
    // The first pair is the origin and the second the size.
    const auto rect = engine::parsePlistRect("{{1,2},{30,40}}");
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->first, (Pair{1, 2}));
    EXPECT_EQ(rect->second, (Pair{30, 40}));
    // The same strictness one level up: both pairs, the comma between them and the outer braces
    // must be there, and nothing may follow.
    for (const char* bad : {"{1,2}", "{{1,2},{30}}", "{{1,2},{30,40}", "{{1,2}{30,40}}",
                            "{{1,2},{30,inf}}", "{{1,2},{30,40}},"}) {
        EXPECT_FALSE(engine::parsePlistRect(bad)) << bad;
    }
}

}  // namespace
