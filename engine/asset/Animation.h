#pragma once

#include <vector>

#include "engine/asset/SpriteFrame.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// A frame animation: frames shown for `delayPerUnit` seconds each, `loops` times.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops = 1);

    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
    [[nodiscard]] float delayPerUnit() const { return delayPerUnit_; }
    [[nodiscard]] unsigned loops() const { return loops_; }
    [[nodiscard]] float duration() const;
    // When an animate action of this animation ends, put the sprite back on the frame it
    // showed before.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    [[nodiscard]] bool restoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
