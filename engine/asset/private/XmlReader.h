#pragma once

#include <cstddef>
#include <string>

#include "engine/asset/SaxParser.h"

namespace engine {

// Hands a reader's events to a delegate, holding text until the next tag: readers may split one
// run of character data over several calls (at buffer ends, entities and line breaks), and
// delegates expect each text between two tags whole. Text still held at a fault is dropped: it
// may be cut short.
class SaxEvents {
public:
    explicit SaxEvents(SaxDelegate& delegate) : delegate_(delegate) {}

    void start(const char* name, const char** attributes) {
        flushText();
        delegate_.startElement(name, attributes);
    }
    void end(const char* name) {
        flushText();
        delegate_.endElement(name);
    }
    void text(const char* text, std::size_t length) { text_.append(text, length); }

private:
    void flushText() {
        if (!text_.empty()) {
            delegate_.textHandler(text_.data(), static_cast<int>(text_.size()));
            text_.clear();
        }
    }

    SaxDelegate& delegate_;
    std::string text_;
};

// Why a document was refused: the line of the fault (0 when the reader could not start) and the
// reason in expat's words, which log lines and tests name.
struct XmlFault {
    unsigned long line = 0;
    std::string reason;
};

// Reads a whole document in `encoding` (one that SaxParser::init takes). False with the fault
// when it is not well-formed; the events before the fault have been delivered. One
// implementation per platform.
bool readXml(const std::string& encoding, const char* xml, std::size_t length, SaxEvents& events,
             XmlFault& fault);

}  // namespace engine
