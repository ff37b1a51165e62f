/*
 * Feeds a document to an expat parser, whose callbacks pass each tag and run of text to the
 * SaxEvents given as user data. The input goes in as pieces of at most 1 MiB, until expat refuses
 * one or has taken the last.
 */
#include <expat.h>

#include <algorithm>
#include <climits>

#include "engine/asset/private/XmlReader.h"

namespace engine {

namespace {

void XMLCALL onStart(void* userData, const XML_Char* name, const XML_Char** attributes) {
    static_cast<SaxEvents*>(userData)->start(name, attributes);
}

void XMLCALL onEnd(void* userData, const XML_Char* name) {
    static_cast<SaxEvents*>(userData)->end(name);
}

void XMLCALL onText(void* userData, const XML_Char* text, int length) {
    static_cast<SaxEvents*>(userData)->text(text, static_cast<std::size_t>(length));
}

// Expat takes its input length as an int.
constexpr std::size_t kChunkBytes = 1u << 20;
static_assert(kChunkBytes <= INT_MAX);

}  // namespace

bool readXml(const std::string& encoding, const char* xml, std::size_t length, SaxEvents& events,
             XmlFault& fault) {
    XML_Parser parser = XML_ParserCreate(encoding.c_str());
    if (parser == nullptr) {
        fault.reason = "cannot create an XML parser";
        return false;
    }
    XML_SetUserData(parser, &events);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);

    bool ok = true;
    std::size_t done = 0;
    // Runs at least once, so an empty document still gets a final call in which expat can report
    // the missing root.
    do {
        const std::size_t chunk = std::min(kChunkBytes, length - done);
        const bool last = done + chunk == length;
        if (XML_Parse(parser, xml + done, static_cast<int>(chunk), last ? 1 : 0) != XML_STATUS_OK) {
            // Line and reason are read here because they belong to the parser, which is freed
            // below.
            fault.line = XML_GetCurrentLineNumber(parser);
            fault.reason = XML_ErrorString(XML_GetErrorCode(parser));
            ok = false;
            break;
        }
        done += chunk;
    } while (done < length);
    XML_ParserFree(parser);
    return ok;
}

}  // namespace engine
