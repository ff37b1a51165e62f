#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Receives the events of a SaxParser. Text between two tags arrives in one call.
class SaxDelegate {
public:
    virtual ~SaxDelegate() = default;
    // `attributes`: name, value, name, value, …, null.
    virtual void startElement(const char* name, const char** attributes) = 0;
    virtual void endElement(const char* name) = 0;
    virtual void textHandler(const char* text, int length) = 0;
};

// An event-driven XML reader: expat on the desktop, a small reader of our own on the web.
class SaxParser {
public:
    // False for an encoding the parser does not take ("UTF-8", "UTF-16", "ISO-8859-1",
    // "US-ASCII").
    bool init(const char* encoding);
    void setDelegator(SaxDelegate* delegate) { delegate_ = delegate; }
    // Reads a file through FileUtils. False with a log line when it cannot be read or is not
    // well-formed; the events before the fault have been delivered, except the text the fault
    // cut short. The log line names the file, the line and expat's reason.
    bool parse(const std::string& path);
    bool parseText(const char* xml, std::size_t length);

private:
    std::string encoding_ = "UTF-8";
    SaxDelegate* delegate_ = nullptr;
};

}  // namespace engine
