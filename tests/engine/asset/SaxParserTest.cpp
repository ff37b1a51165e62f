/*
 * Runs documents through SaxParser and compares the events that reach its delegator with an
 * expected list, then checks how faults are reported. Input comes either from memory or from a
 * file found through the search paths of FileUtils. An XmlRecorder notes the events as strings,
 * and a LogCapture in scope during the parse collects the messages.
 */
#include "engine/asset/SaxParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/asset/FileUtils.h"
#include "tests/engine/asset/XmlRecorder.h"
#include "tests/engine/render/HeadlessRender.h"

namespace {

using Recorder = enginetest::XmlRecorder;

// Each call uses a fresh parser, so no state passes from one document to the next. The recorder
// has to be set before parsing, as the events arrive during parseText.
bool parse(const std::string& xml, Recorder& recorder) {
    engine::SaxParser parser;
    EXPECT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(&recorder);
    return parser.parseText(xml.data(), xml.size());
}

TEST(SaxParserTest, DeliversElementsAttributesAndWholeTexts) {
    Recorder recorder;
    // The entity, the CDATA section and the character reference (&#x21; is 33, an exclamation
    // mark) join into one text. The line break between elements is a text of its own, and <empty/>
    // gives both a start and an end.
    ASSERT_TRUE(
        parse("<?xml version=\"1.0\"?>\n"
              "<anims version=\"2\" kind='ui'><name>one &amp; two<![CDATA[ <three> ]]>"
              "four&#x21;</name>\n<delay>0.1</delay><empty/></anims>",
              recorder));
    const std::vector<std::string> expected = {"<anims version=2 kind=ui>",
                                               "<name>",
                                               "text:one & two <three> four!",
                                               "</name>",
                                               "text:\n",
                                               "<delay>",
                                               "text:0.1",
                                               "</delay>",
                                               "<empty>",
                                               "</empty>",
                                               "</anims>"};
    EXPECT_EQ(recorder.events, expected);
}

TEST(SaxParserTest, TextLongerThanOneReadArrivesInOneCall) {
    // Longer than the parser's input chunks, with a line break expat reports on its own.
    const std::string text = std::string(3u << 20, 'x') + "\n" + std::string(1000, 'y');
    Recorder recorder;
    ASSERT_TRUE(parse("<a>" + text + "</a>", recorder));
    // Start, one text, end: a text delivered in pieces would raise the count.
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[1], "text:" + text);
}

TEST(SaxParserTest, MalformedDocumentsFailWithFileLineAndReason) {
    struct Case {
        const char* xml;
        const char* reason;
    };
    const Case cases[] = {
        {"<a>\n<b>\n</a>", "mismatched tag"},
        {"<a><b>text", "no element found"},
        {"", "no element found"},
        {"<a></a><b/>", "junk after document element"},
        {"<a x=1/>", "not well-formed"},
        {"<a>&undefined;</a>", "undefined entity"},
    };
    enginetest::TempFolder folder("sax");
    // The search paths belong to a singleton, so they are cleared at the end of the test.
    engine::FileUtils::instance().setSearchPaths({folder.path()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // The temporary stream closes at the end of the statement, so the file is fully written
        // before it is parsed.
        std::ofstream(folder.file("broken.xml")) << c.xml;
        enginetest::LogCapture log;
        Recorder recorder;
        engine::SaxParser parser;
        parser.setDelegator(&recorder);
        EXPECT_FALSE(parser.parse("broken.xml"));
        ASSERT_EQ(log.lines().size(), 1u) << log.all();
        EXPECT_NE(log.lines()[0].find(folder.file("broken.xml") + ":"), std::string::npos)
            << log.all();
        EXPECT_EQ(log.count(c.reason), 1) << log.all();
    }
    // The events before the fault were delivered, but not the text it interrupted, which may be
    // cut short. The line is the fault's.
    enginetest::LogCapture log;
    Recorder recorder;
    EXPECT_FALSE(parse("<a>\n<b>\n</a>", recorder));
    // The line break after <b> is the text left out: it was still being gathered when </a> failed
    // to match.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<a>", "text:\n", "<b>"}));
    EXPECT_EQ(log.count("<text>:3:"), 1) << log.all();

    engine::SaxParser parser;
    parser.setDelegator(&recorder);
    EXPECT_FALSE(parser.parse("nothere.xml"));
    EXPECT_EQ(log.count("nothere.xml"), 1) << log.all();
    engine::FileUtils::instance().setSearchPaths({});
}

TEST(SaxParserTest, InitTakesOnlyKnownEncodings) {
    engine::SaxParser parser;
    // Names are matched without regard to case.
    for (const char* known : {"UTF-8", "utf-8", "UTF-16", "ISO-8859-1", "US-ASCII"}) {
        EXPECT_TRUE(parser.init(known)) << known;
    }
    enginetest::LogCapture log;
    for (const char* unknown : {"EBCDIC", "UTF-7", ""}) {
        EXPECT_FALSE(parser.init(unknown)) << unknown;
    }
    EXPECT_FALSE(parser.init(nullptr));
    // A Latin-1 document reads as Latin-1 once asked for.
    ASSERT_TRUE(parser.init("ISO-8859-1"));
    // The parser that has just refused several encodings is used again, so a failed init must not
    // spoil a later one. The delegator receives UTF-8 whatever the input: the single byte E9
    // arrives as C3 A9.
    Recorder recorder;
    parser.setDelegator(&recorder);
    const std::string latin1 = "<a>caf\xe9</a>";
    ASSERT_TRUE(parser.parseText(latin1.data(), latin1.size()));
    EXPECT_EQ(recorder.events[1], "text:caf\xc3\xa9");
}

}  // namespace
