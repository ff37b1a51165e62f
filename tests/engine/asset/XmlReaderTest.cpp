/*
 * Runs documents held in memory through engine::readXml and compares the outcome with what each
 * table row expects. Events travel from readXml through SaxEvents into an XmlRecorder, while a
 * failure comes back as false with a reason and a line in the XmlFault. Each row builds its own
 * recorder, events and fault, so nothing carries over from one document to the next. The first
 * table is read as UTF-8 and covers structure, text and faults; the second changes the encoding
 * name and expects the text to arrive as UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/asset/private/XmlReader.h"
#include "tests/engine/asset/XmlRecorder.h"

// The platform's XML reader against a table of documents, with what expat reports for each: the
// desktop runs it on expat, the web on its own reader, and the desktop runs the web's reader on
// it too (engine_xml_small_tests).

namespace {

// A refused document still lists the events that came before its fault: "<a></b>" must report
// "<a>" and then fail, so a reader that checks everything before reporting would not pass.
struct Case {
    std::string xml;
    // Text arrives as one event per run between tags. In "<a>one<!-- c -->two<?p?>three</a>" the
    // comment and the instruction do not split it, so the row expects "onetwothree". Text still
    // waiting for a tag when the fault comes is not reported, as in "<a><b>text".
    std::vector<std::string> events;
    const char* reason;  // "" when well-formed.
    // Counted from 1, at the place of the fault: "<a>x</a>\n\n<b>" has its second root after two
    // newlines, so 3. Well-formed rows hold 0, which is not compared.
    unsigned long line;
};

TEST(XmlReaderTest, EventsFaultsAndLinesAreExpats) {
    // Some literals are split after a hex escape because such an escape takes in every hex digit
    // that follows: "\xbf" "A" written together would be read as one number too large for a char.
    // The bad byte rows each break UTF-8 differently: c0 80 is an overlong zero, ed a0 80 is the
    // surrogate d800, and f4 90 80 80 is 110000, one past the last code point 10ffff. A lone c3 is
    // a partial character at the end of input, but an invalid token when "<" follows.
    const Case cases[] = {
        {"<a>\n<b>\n</a>", {"<a>", "text:\n", "<b>"}, "mismatched tag", 3},
        {"<a><b>text", {"<a>", "<b>"}, "no element found", 1},
        {"", {}, "no element found", 1},
        {"  ", {}, "no element found", 1},
        {"<a></a><b/>", {"<a>", "</a>"}, "junk after document element", 1},
        {"<a x=1/>", {}, "not well-formed (invalid token)", 1},
        {"<a>&undefined;</a>", {"<a>"}, "undefined entity", 1},
        {"abc<a/>", {}, "not well-formed (invalid token)", 1},
        {"<a/>x", {"<a>", "</a>"}, "junk after document element", 1},
        {"<a/><!-- c --> <?pi x?>\n", {"<a>", "</a>"}, "", 0},
        {"<a", {}, "unclosed token", 1},
        {"<a x='1", {}, "unclosed token", 1},
        {"<a><![CDATA[abc", {"<a>"}, "unclosed CDATA section", 1},
        {"<a><!-- ab", {"<a>"}, "unclosed token", 1},
        {"<a><?pi", {"<a>"}, "unclosed token", 1},
        {"<a>&amp", {"<a>"}, "unclosed token", 1},
        {"<a>&#0;</a>", {"<a>"}, "reference to invalid character number", 1},
        {"<a>&#xD800;</a>", {"<a>"}, "reference to invalid character number", 1},
        {"<a>]]></a>", {"<a>"}, "not well-formed (invalid token)", 1},
        {"<a x='1' x='2'/>", {}, "duplicate attribute", 1},
        {"<a x='<'/>", {}, "not well-formed (invalid token)", 1},
        {"<a x='1'y='2'/>", {}, "not well-formed (invalid token)", 1},
        {"<a>\x01"
         "</a>",
         {"<a>"},
         "not well-formed (invalid token)",
         1},
        {"<a>\xff"
         "</a>",
         {"<a>"},
         "not well-formed (invalid token)",
         1},
        {"<a>\xc3"
         "</a>",
         {"<a>"},
         "not well-formed (invalid token)",
         1},
        {"<a>\xc3"
         "",
         {"<a>"},
         "partial character",
         1},
        {"\n<?xml version='1.0'?><a/>", {}, "XML or text declaration not at start of entity", 2},
        {"<a><?xml version='1.0'?></a>",
         {"<a>"},
         "XML or text declaration not at start of entity",
         1},
        {"<a></b>", {"<a>"}, "mismatched tag", 1},
        {"<1a/>", {}, "not well-formed (invalid token)", 1},
        {"<a><!DOCTYPE x></a>", {"<a>"}, "not well-formed (invalid token)", 1},
        // A longer keyword is not the DOCTYPE one.
        {"<!DOCTYPEst PUBLIC \"x\" \"y\">\n<a/>", {}, "syntax error", 1},
        {"<!DOCTYPEx>\n<a/>", {}, "not well-formed (invalid token)", 1},
        // A literal and a keyword each end their token.
        {"<!DOCTYPE a PUBLIC \"x\"y \"z\">\n<a/>", {}, "not well-formed (invalid token)", 1},
        {"<!DOCTYPE a SYSTEM<b/> \"z\">\n<a/>", {}, "not well-formed (invalid token)", 1},
        {"<!DOCTYPE a SYSTEM\"z\">\n<a/>", {}, "not well-formed (invalid token)", 1},
        {"<!DOCTYPE a [<!ENTITY e 'v&#65;'>]><a>&e;</a>", {"<a>", "text:vA", "</a>"}, "", 0},
        {"<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist "
         "version=\"1.0\"><a>&e;</a></plist>",
         {"<plist version=1.0>", "<a>", "</a>", "</plist>"},
         "",
         0},
        {"<a>&#65</a>", {"<a>"}, "not well-formed (invalid token)", 1},
        {"<a>& b</a>", {"<a>"}, "not well-formed (invalid token)", 1},
        {"<a>&#xZZ;</a>", {"<a>"}, "not well-formed (invalid token)", 1},
        {"< a/>", {}, "not well-formed (invalid token)", 1},
        {"<a/ >", {}, "not well-formed (invalid token)", 1},
        {"<a b></a>", {}, "not well-formed (invalid token)", 1},
        {"<a b=></a>", {}, "not well-formed (invalid token)", 1},
        {"<a>text\r\nmore\rend</a>", {"<a>", "text:text\nmore\nend", "</a>"}, "", 0},
        {"<a x='1\r\n2\t3'/>", {"<a x=1 2 3>", "</a>"}, "", 0},
        {"<a:b/>", {"<a:b>", "</a:b>"}, "", 0},
        {"<a><!></a>", {"<a>"}, "not well-formed (invalid token)", 1},
        {"<a><!--a--b--></a>", {"<a>"}, "not well-formed (invalid token)", 1},
        {"<?pi?><a/>", {"<a>", "</a>"}, "", 0},
        {"<a></a >", {"<a>", "</a>"}, "", 0},
        {"<a></a b>", {"<a>"}, "not well-formed (invalid token)", 1},
        {"<?xml version='1.0' encoding='UTF-8'?>\n<!DOCTYPE a>\n<a/>", {"<a>", "</a>"}, "", 0},
        {"<a>\n</a><a>", {"<a>", "text:\n", "</a>"}, "junk after document element", 2},
        {"\xef"
         "\xbb"
         "\xbf"
         "<a/>",
         {"<a>", "</a>"},
         "",
         0},
        {"<a>\xef"
         "\xbf"
         "\xbe"
         "</a>",
         {"<a>"},
         "not well-formed (invalid token)",
         1},
        {"<a>\xed"
         "\xa0"
         "\x80"
         "</a>",
         {"<a>"},
         "not well-formed (invalid token)",
         1},
        {"<a>\xf4"
         "\x90"
         "\x80"
         "\x80"
         "</a>",
         {"<a>"},
         "not well-formed (invalid token)",
         1},
        {"<a>\xc0"
         "\x80"
         "</a>",
         {"<a>"},
         "not well-formed (invalid token)",
         1},
        {"<a>&#x10FFFF;&#65;</a>",
         {"<a>",
          "text:\xf4"
          "\x8f"
          "\xbf"
          "\xbf"
          "A",
          "</a>"},
         "",
         0},
        {"<a>x</a>\n\n<b>", {"<a>", "text:x", "</a>"}, "junk after document element", 3},
        {"<?xml version='1.0'?>", {}, "no element found", 1},
        {"<!-- only -->", {}, "no element found", 1},
        {"<a x=\"&lt;&#38;\"/>", {"<a x=<&>", "</a>"}, "", 0},
        {"<a>&lt;<b/>&gt;</a>", {"<a>", "text:<", "<b>", "</b>", "text:>", "</a>"}, "", 0},
        {"<a>t\r", {"<a>"}, "no element found", 1},
        {"<a>caf\xc3"
         "\xa9"
         " \xe2"
         "\x82"
         "\xac"
         "</a>",
         {"<a>",
          "text:caf\xc3"
          "\xa9"
          " \xe2"
          "\x82"
          "\xac"
          "",
          "</a>"},
         "",
         0},
        {"<a><b><c/></b><d e='f' g=\"h\">i</d></a>",
         {"<a>", "<b>", "<c>", "</c>", "</b>", "<d e=f g=h>", "text:i", "</d>", "</a>"},
         "",
         0},
        {"<a>one<!-- c -->two<?p?>three</a>", {"<a>", "text:onetwothree", "</a>"}, "", 0},
        {"<a>\n  <b>\n</b>\n</a>\n\n<!-- end -->",
         {"<a>", "text:\n  ", "<b>", "text:\n", "</b>", "text:\n", "</a>"},
         "",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        enginetest::XmlRecorder recorder;
        engine::SaxEvents events(recorder);
        engine::XmlFault fault;
        const bool ok = engine::readXml("UTF-8", c.xml.data(), c.xml.size(), events, fault);
        // An empty reason marks the row as well-formed, so this one comparison catches both a good
        // document refused and a bad one accepted.
        EXPECT_EQ(ok, *c.reason == '\0');
        // Compared for failures too, which pins down how far the reader got before it stopped.
        EXPECT_EQ(recorder.events, c.events);
        if (!ok) {
            EXPECT_EQ(fault.reason, c.reason);
            EXPECT_EQ(fault.line, c.line);
        }
    }
}

// A literal with its NUL bytes.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
    // The length is given because building from the pointer alone would stop at the first NUL. N
    // counts the terminator the compiler adds, hence N - 1: the little-endian UTF-16 row has N =
    // 19 and keeps 18 bytes, its own last NUL among them, where the pointer alone would give 3.
    return std::string(literal, N - 1);
}

TEST(XmlReaderTest, OtherEncodingsReadAsUtf8) {
    struct Encoded {
        const char* encoding;
        std::string xml;
        const char* text;  // "" when refused.
    };
    // In UTF-16 the leading ff fe or fe ff gives the byte order. The pair d83d de00 is one
    // character: 10000 + (3d << 10) + 200 = 1f600 in hex, which is f0 9f 98 80 in UTF-8. The last
    // row has no mark and holds dc00, the second half of a pair without its first, so it is
    // refused. US-ASCII is refused for bytes above 7f, even where they would be good UTF-8.
    const Encoded cases[] = {
        {"ISO-8859-1", "<a>caf\xe9</a>", "caf\xc3\xa9"},
        {"US-ASCII", "<a>plain</a>", "plain"},
        {"US-ASCII", "<a>caf\xc3\xa9</a>", ""},
        {"UTF-16", bytes("\xff\xfe<\0a\0>\0\xe9\0<\0/\0a\0>\0"), "\xc3\xa9"},
        {"UTF-16", bytes("\xfe\xff\0<\0a\0>\xd8\x3d\xde\x00\0<\0/\0a\0>"), "\xf0\x9f\x98\x80"},
        {"UTF-16", bytes("\0<\0a\0>\xdc\0\0<\0/\0a\0>"), ""},
    };
    for (const Encoded& c : cases) {
        SCOPED_TRACE(c.encoding);
        enginetest::XmlRecorder recorder;
        engine::SaxEvents events(recorder);
        engine::XmlFault fault;
        const bool ok = engine::readXml(c.encoding, c.xml.data(), c.xml.size(), events, fault);
        ASSERT_EQ(ok, *c.text != '\0') << fault.reason;
        if (ok) {
            // Start tag, text and end tag. This has to stop the test on a mismatch, since the next
            // line indexes the vector.
            ASSERT_EQ(recorder.events.size(), 3u);
            EXPECT_EQ(recorder.events[1], std::string("text:") + c.text);
        } else {
            EXPECT_EQ(fault.reason, "not well-formed (invalid token)");
        }
    }
}

}  // namespace
