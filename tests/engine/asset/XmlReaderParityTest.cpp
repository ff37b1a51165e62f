/*
 * Checks that engine::readXml behaves as expat does: the same verdict, the same events and, for a
 * refused document, the same reason and line. Both readers drive the same SaxEvents and recorder,
 * so a difference comes from the readers themselves. Documents are read from folders, tried as
 * they are, then with small random edits made by mutate. The generators have fixed seeds.
 */
#include <expat.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/asset/private/XmlReader.h"
#include "tests/engine/asset/XmlRecorder.h"

// The web's reader against expat itself, on the fuzz targets' XML seeds mutated at random.

namespace {

// On success `fault` keeps its default value. It is compared then too, so a reader must not leave
// a fault behind after a good parse.
struct Outcome {
    bool ok = false;
    std::vector<std::string> events;
    engine::XmlFault fault;
};

// The handlers are plain C callbacks and cannot capture, so the events object reaches them through
// the parser's user data.
Outcome withExpat(const std::string& xml) {
    Outcome outcome;
    enginetest::XmlRecorder recorder;
    engine::SaxEvents events(recorder);
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &events);
    XML_SetElementHandler(
        parser,
        [](void* user, const XML_Char* name, const XML_Char** attributes) {
            static_cast<engine::SaxEvents*>(user)->start(name, attributes);
        },
        [](void* user, const XML_Char* name) { static_cast<engine::SaxEvents*>(user)->end(name); });
    XML_SetCharacterDataHandler(parser, [](void* user, const XML_Char* text, int length) {
        static_cast<engine::SaxEvents*>(user)->text(text, static_cast<std::size_t>(length));
    });
    // The final 1 marks the input as complete; without it an unclosed element would merely wait
    // for more data.
    outcome.ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    if (!outcome.ok) {
        // Line and error code belong to the parser and have to be read before it is freed.
        outcome.fault.line = XML_GetCurrentLineNumber(parser);
        outcome.fault.reason = XML_ErrorString(XML_GetErrorCode(parser));
    }
    XML_ParserFree(parser);
    outcome.events = std::move(recorder.events);
    return outcome;
}

Outcome withSmallReader(const std::string& xml) {
    Outcome outcome;
    enginetest::XmlRecorder recorder;
    engine::SaxEvents events(recorder);
    outcome.ok = engine::readXml("UTF-8", xml.data(), xml.size(), events, outcome.fault);
    outcome.events = std::move(recorder.events);
    return outcome;
}

// The XML files (property lists, animations) of a folder.
std::vector<std::string> documentsIn(const std::filesystem::path& folder) {
    std::vector<std::string> documents;
    // Subfolders are not entered. The order of the entries is unspecified, and with it which
    // random edits a document gets.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".xml" || extension == ".plist") {
            std::ifstream in(entry.path(), std::ios::binary);
            documents.emplace_back(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
        }
    }
    return documents;
}

// A missing folder makes the directory iterator throw, so the seeds cannot quietly come out empty
// for that reason.
std::vector<std::string> seeds() {
    std::vector<std::string> documents;
    for (const char* folder : {"animation_fuzz", "sheet_fuzz"}) {
        for (std::string& document :
             documentsIn(std::filesystem::path(AEROLANCE_FUZZ_CORPUS) / folder)) {
            documents.push_back(std::move(document));
        }
    }
    return documents;
}

// A failed ASSERT returns from this function alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE
// to stop at the first document that differs. The verdict is compared first, as the other
// differences mean little without it.
void expectSameOutcome(const std::string& xml) {
    const Outcome expected = withExpat(xml);
    const Outcome got = withSmallReader(xml);
    ASSERT_EQ(got.ok, expected.ok) << xml << "\nexpat: " << expected.fault.reason;
    ASSERT_EQ(got.events, expected.events) << xml;
    ASSERT_EQ(got.fault.reason, expected.fault.reason) << xml;
    ASSERT_EQ(got.fault.line, expected.fault.line) << xml;
}

// Bytes and pieces that make XML go wrong in interesting ways. ASCII only: the reader takes any
// character past ASCII in a name, where expat checks Unicode's classes (the table has the
// malformed UTF-8 cases).
std::string mutate(std::string xml, std::mt19937& random) {
    static const char* const kPieces[] = {"<",      ">",         "/",    "&",    "'",     "\"",
                                          "=",      "]]>",       "<!--", "-->",  "&amp;", "&#65;",
                                          "&#0;",   "\r",        "\r\n", "<b>",  "</b>",  "<b/>",
                                          " x='1'", "<![CDATA[", "?>",   "<?p ", "\t",    "\x01"};
    // One to three edits: few enough that much of the document stays intact around the fault.
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < edits; ++i) {
        // The position may equal the size, so an insertion can append. An erase there removes
        // nothing, and the replacement below checks for it.
        const std::size_t at = xml.empty() ? 0 : random() % (xml.size() + 1);
        switch (random() % 3) {
            case 0:
                xml.insert(at, kPieces[random() % std::size(kPieces)]);
                break;
            case 1:
                // Takes one to eight bytes; erase stops at the end of the string by itself.
                xml.erase(at, 1 + random() % 8);
                break;
            default:
                if (at < xml.size()) {
                    xml[at] = static_cast<char>(random() % 128);
                }
                break;
        }
    }
    return xml;
}

TEST(XmlReaderParityTest, MutatedDocumentsGiveExpatsEventsAndFaults) {
    std::mt19937 random(20270103);
    int refused = 0;
    for (const std::string& seed : seeds()) {
        for (int round = 0; round < 3000; ++round) {
            // Round 0 takes the seed as it is. Later rounds each start from the seed again, since
            // mutate works on a copy, so edits do not pile up.
            const std::string xml = round == 0 ? seed : mutate(seed, random);
            ASSERT_NO_FATAL_FAILURE(expectSameOutcome(xml));
            // Expat runs once more just to count the refusals, which shows that the edits do break
            // documents.
            refused += withExpat(xml).ok ? 0 : 1;
        }
    }
    // Most mutations break the document; enough stay well-formed to compare their events.
    EXPECT_GT(refused, 1000);
}

TEST(XmlReaderParityTest, TheGamesBuiltFilesReadAsWithExpat) {
    const char* assets = std::getenv("AEROLANCE_ASSETS");
    if (assets == nullptr || !std::filesystem::is_directory(assets)) {
        GTEST_SKIP() << "no built assets in this build";
    }
    std::mt19937 random(3);
    const std::vector<std::string> documents = documentsIn(assets);
    // With an empty or wrong folder the loop would pass without comparing anything.
    ASSERT_GT(documents.size(), 20u);
    for (const std::string& document : documents) {
        ASSERT_NO_FATAL_FAILURE(expectSameOutcome(document));
        // Agreement alone is not enough here: both readers refusing a file would also count as the
        // same outcome.
        ASSERT_TRUE(withSmallReader(document).ok);
        for (int round = 0; round < 40; ++round) {
            ASSERT_NO_FATAL_FAILURE(expectSameOutcome(mutate(document, random)));
        }
    }
}

}  // namespace
