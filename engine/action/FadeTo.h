#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

// Changes the target's opacity to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    [[nodiscard]] FadeTo* clone() const override;
    // No reverse: the start is only known when the action runs.
    [[nodiscard]] FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    void setEndOpacity(std::uint8_t opacity) { endOpacity_ = opacity; }

private:
    std::uint8_t endOpacity_ = 255;
    std::uint8_t startOpacity_ = 255;
};

// To full opacity; the reverse is FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    [[nodiscard]] FadeIn* clone() const override;
    [[nodiscard]] FadeTo* reverse() const override;
};

// To transparent; the reverse is FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    [[nodiscard]] FadeOut* clone() const override;
    [[nodiscard]] FadeTo* reverse() const override;
};

}  // namespace engine
