/*
 * Feeds XML to expat piece by piece and passes its tags and text on to a delegate. File and
 * in-memory input meet in parseBuffer, which makes a fresh expat parser for each document and
 * gives the callbacks a ParseState to share. Text collects in that state and goes out just before
 * the next tag's event, so the delegate sees text and tags in document order. A delegate must be
 * set before parsing; the encoding stays UTF-8 unless init changes it.
 */
#include "engine/asset/SaxParser.h"

#include <expat.h>
#include <strings.h>

#include <algorithm>
#include <climits>

#include "engine/asset/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Expat may split one run of character data over several calls (at buffer ends, entities and
// line breaks); delegates expect each text between two tags whole, so it is held until the
// next tag. Text still held at a fault is dropped: it may be cut short.
struct ParseState {
    SaxDelegate* delegate;
    std::string text;

    // Adjacent tags leave nothing held and cause no text event. The pointer handed over is good
    // only during the call, as the buffer is cleared right after it.
    void flushText() {
        if (!text.empty()) {
            delegate->textHandler(text.data(), static_cast<int>(text.size()));
            text.clear();
        }
    }
};

void XMLCALL onStart(void* userData, const XML_Char* name, const XML_Char** attributes) {
    auto* state = static_cast<ParseState*>(userData);
    state->flushText();
    state->delegate->startElement(name, attributes);
}

void XMLCALL onEnd(void* userData, const XML_Char* name) {
    auto* state = static_cast<ParseState*>(userData);
    state->flushText();
    state->delegate->endElement(name);
}

void XMLCALL onText(void* userData, const XML_Char* text, int length) {
    static_cast<ParseState*>(userData)->text.append(text, static_cast<std::size_t>(length));
}

// Expat takes its input length as an int.
constexpr std::size_t kChunkBytes = 1u << 20;
static_assert(kChunkBytes <= INT_MAX);

bool parseBuffer(const std::string& encoding, SaxDelegate* delegate, const char* xml,
                 std::size_t length, const char* source) {
    if (delegate == nullptr) {
        log(LogLevel::Error, "SaxParser", "%s: no delegate to receive the document", source);
        return false;
    }
    // A named encoding overrides the one in the document's own XML declaration.
    XML_Parser parser = XML_ParserCreate(encoding.c_str());
    if (parser == nullptr) {
        log(LogLevel::Error, "SaxParser", "%s: cannot create an XML parser", source);
        return false;
    }
    // Lives on the stack: the callbacks run only inside XML_Parse, and the parser is freed before
    // this goes out of scope.
    ParseState state{delegate, {}};
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);

    bool ok = true;
    std::size_t done = 0;
    // Runs at least once, so that an empty document still reaches expat with the final flag and is
    // reported as an error.
    do {
        const std::size_t chunk = std::min(kChunkBytes, length - done);
        // Only the final piece may carry the flag, or expat would take the document as ended too
        // early. 2,500,000 bytes go in as 1,048,576, 1,048,576 and 402,848, the third one marked
        // last.
        const bool last = done + chunk == length;
        if (XML_Parse(parser, xml + done, static_cast<int>(chunk), last ? 1 : 0) != XML_STATUS_OK) {
            log(LogLevel::Error, "SaxParser", "%s:%lu: %s", source,
                static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
                XML_ErrorString(XML_GetErrorCode(parser)));
            ok = false;
            break;
        }
        done += chunk;
    } while (done < length);
    XML_ParserFree(parser);
    return ok;
}

}  // namespace

bool SaxParser::init(const char* encoding) {
    static constexpr const char* kKnown[] = {"UTF-8", "UTF-16", "ISO-8859-1", "US-ASCII"};
    if (encoding == nullptr) {
        return false;
    }
    for (const char* known : kKnown) {
        if (strcasecmp(encoding, known) == 0) {
            // Case is ignored in the match, but the table's spelling is stored. A refused name
            // leaves the earlier encoding in place.
            encoding_ = known;
            return true;
        }
    }
    log(LogLevel::Error, "SaxParser", "unsupported encoding %s", encoding);
    return false;
}

bool SaxParser::parse(const std::string& path) {
    const std::optional<std::string> bytes = FileUtils::instance().readFile(path);
    if (!bytes) {
        return false;  // FileUtils has said why.
    }
    const std::string fullPath = FileUtils::instance().fullPathForFilename(path);
    return parseBuffer(encoding_, delegate_, bytes->data(), bytes->size(), fullPath.c_str());
}

bool SaxParser::parseText(const char* xml, std::size_t length) {
    return parseBuffer(encoding_, delegate_, xml, length, "<text>");
}

}  // namespace engine
