#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Hides and shows the target `times` times within the duration (hidden in the first half of
// each blink). When it stops, the target gets back the visibility it had at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);
    [[nodiscard]] Blink* clone() const override;
    [[nodiscard]] Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    unsigned times_ = 1;
    bool originalVisible_ = true;
};

}  // namespace engine
