/*
 * Turns XML bytes into calls on a delegate, with files and in-memory text sharing one route
 * through parseBuffer. The encoding and the delegate stay set between parses, so a delegate must
 * be given before the first one, while init is needed only to change the default encoding.
 */
#include "engine/asset/SaxParser.h"

#include <strings.h>

#include "engine/asset/FileUtils.h"
#include "engine/asset/private/XmlReader.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

bool parseBuffer(const std::string& encoding, SaxDelegate* delegate, const char* xml,
                 std::size_t length, const char* source) {
    if (delegate == nullptr) {
        log(LogLevel::Error, "SaxParser", "%s: no delegate to receive the document", source);
        return false;
    }
    SaxEvents events(*delegate);
    XmlFault fault;
    if (readXml(encoding, xml, length, events, fault)) {
        return true;
    }
    if (fault.line == 0) {
        log(LogLevel::Error, "SaxParser", "%s: %s", source, fault.reason.c_str());
    } else {
        log(LogLevel::Error, "SaxParser", "%s:%lu: %s", source, fault.line, fault.reason.c_str());
    }
    return false;
}

}  // namespace

bool SaxParser::init(const char* encoding) {
    static constexpr const char* kKnown[] = {"UTF-8", "UTF-16", "ISO-8859-1", "US-ASCII"};
    if (encoding == nullptr) {
        return false;
    }
    for (const char* known : kKnown) {
        if (strcasecmp(encoding, known) == 0) {
            // Keeps the listed spelling, so "utf-8" is stored as "UTF-8"; a refused name leaves
            // the earlier encoding in force.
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
    // Needed only for the log, which then names the file that was found rather than the name asked
    // for.
    const std::string fullPath = FileUtils::instance().fullPathForFilename(path);
    return parseBuffer(encoding_, delegate_, bytes->data(), bytes->size(), fullPath.c_str());
}

bool SaxParser::parseText(const char* xml, std::size_t length) {
    return parseBuffer(encoding_, delegate_, xml, length, "<text>");
}

}  // namespace engine
