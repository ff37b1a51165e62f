// The web's XML reader, fed any bytes in each encoding it takes: it never reads past its input,
// and what it reports holds together (every element it opened on a document it took is closed,
// a refused one has expat's kind of reason and a line inside the document).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/asset/private/XmlReader.h"

namespace {

class Balance : public engine::SaxDelegate {
public:
    void startElement(const char* name, const char** attributes) override {
        for (const char** at = attributes; *at != nullptr; at += 2) {
            if (at[1] == nullptr) {
                std::abort();  // A name without its value.
            }
        }
        if (name[0] == '\0') {
            std::abort();
        }
        ++depth;
    }
    void endElement(const char*) override { --depth; }
    void textHandler(const char*, int length) override {
        if (length <= 0) {
            std::abort();  // Texts come whole and never empty.
        }
    }

    long depth = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* xml = reinterpret_cast<const char*>(data);
    for (const char* encoding : {"UTF-8", "UTF-16", "ISO-8859-1", "US-ASCII"}) {
        Balance balance;
        engine::SaxEvents events(balance);
        engine::XmlFault fault;
        if (engine::readXml(encoding, xml, size, events, fault)) {
            if (balance.depth != 0) {
                std::abort();
            }
        } else if (fault.reason.empty() || fault.line == 0 || fault.line > size + 1) {
            std::abort();
        }
    }
    return 0;
}
