#pragma once

#include "engine/scene/Sprite.h"

// A blinking finger over a HUD button: 1 the shot-level button, 3 the light button, any other
// kind the bomb button. Clears GameDate::isFinger when it goes.
class finger : public engine::Sprite {
public:
    static finger* create(int kind);
    using engine::Sprite::init;
    virtual bool init(int kind);
    void endAction();  // Clears GameDate::isFinger and removes the finger.

    [[nodiscard]] int kind() const { return kind_; }

protected:
    ~finger() override;

private:
    int kind_ = 0;
};
