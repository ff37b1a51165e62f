#pragma once

#include <string>
#include <vector>

#include "Classes/tools/AnimatePacker.h"
#include "engine/asset/SaxParser.h"

// The parse state of one animation definition file: element names set the state, closing tags
// reset it, and text fills the sheet list or the latest animation record.
class AnimateSaxDelegator : public engine::SaxDelegate {
public:
    void startElement(const char* name, const char** attributes) override;
    void endElement(const char* name) override;
    void textHandler(const char* text, int length) override;

    [[nodiscard]] const std::vector<std::string>& sheets() const { return sheets_; }
    [[nodiscard]] const std::vector<GAnimate>& animates() const { return animates_; }

private:
    int state_ = 0;  // 0 ignore, 1 plist, 2 animation, 3 name, 4 delay, 5 flipX, 6 flipY, 7 frame.
    std::vector<std::string> sheets_;
    std::vector<GAnimate> animates_;
};
