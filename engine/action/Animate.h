#pragma once

#include <cstddef>

#include "engine/action/ActionInterval.h"
#include "engine/asset/Animation.h"
#include "engine/asset/SpriteFrame.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Shows an animation's frames on a sprite, each for the animation's delay, as many loops as it
// has. When the animation asks for it, the sprite gets back the frame it showed at the start
// once the action stops. A target that is not a sprite is left alone.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    [[nodiscard]] Animate* clone() const override;
    // The frames in reverse order.
    [[nodiscard]] Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] Animation* animation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    std::size_t shownIndex_ = 0;
    bool shownAny_ = false;
};

}  // namespace engine
