/*
 * Turns SAX callbacks into strings in the order they arrive, so a test can compare a whole parse
 * with one list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/asset/SaxParser.h"

namespace enginetest {

// Writes each SAX event as one line: "<name a=1>", "text:…", "</name>".
class XmlRecorder : public engine::SaxDelegate {
public:
    void startElement(const char* name, const char** attributes) override {
        std::string line = std::string("<") + name;
        // Names and values alternate up to a null name, so x='1' y='2' comes as x, 1, y, 2, null;
        // a null array means none.
        for (const char** at = attributes; at != nullptr && *at != nullptr; at += 2) {
            line += std::string(" ") + at[0] + "=" + at[1];
        }
        events.push_back(line + ">");
    }
    void endElement(const char* name) override { events.push_back(std::string("</") + name + ">"); }
    void textHandler(const char* text, int length) override {
        events.push_back("text:" + std::string(text, static_cast<std::size_t>(length)));
    }

    std::vector<std::string> events;
};

}  // namespace enginetest
