#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// Changes the target's colour to a value, channel by channel.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color);
    [[nodiscard]] TintTo* clone() const override;
    // No reverse: the start is only known when the action runs.
    [[nodiscard]] TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B endColor_;
    Color3B startColor_;
};

}  // namespace engine
