#include "Classes/tools/AnimateSaxDelegator.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

int stateFor(const char* name) {
    static const char* const kElements[] = {"plist", "animation", "name",       "delay",
                                            "flipX", "flipY",     "spriteFrame"};
    for (int i = 0; i < 7; ++i) {
        if (std::strcmp(name, kElements[i]) == 0) {
            return i + 1;
        }
    }
    return 0;
}

// The longest leading part that reads as a decimal number. A delay that is not a finite,
// non-negative time would stall or break the animate action, so it reads as 0.
float readDelay(const std::string& text) {
    const float value = std::strtof(text.c_str(), nullptr);
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

}  // namespace

void AnimateSaxDelegator::startElement(const char* name, const char** /*attributes*/) {
    state_ = stateFor(name);
    if (state_ == 2) {
        animates_.emplace_back();
    }
}

void AnimateSaxDelegator::endElement(const char* /*name*/) {
    state_ = 0;
}

void AnimateSaxDelegator::textHandler(const char* text, int length) {
    if (state_ == 0 || state_ == 2 || length < 0) {
        return;
    }
    const std::string value(text, static_cast<std::size_t>(length));
    if (state_ == 1) {
        sheets_.push_back(value);
        return;
    }
    // Field text before the first animation has no record to go to.
    if (animates_.empty()) {
        return;
    }
    GAnimate& current = animates_.back();
    switch (state_) {
        case 3:
            current.name = value;
            break;
        case 4:
            current.delay = readDelay(value);
            break;
        case 5:
            current.flipX = value == "true";
            break;
        case 6:
            current.flipY = value == "true";
            break;
        case 7:
            current.spriteFrames.push_back(value);
            break;
        default:
            break;
    }
}
