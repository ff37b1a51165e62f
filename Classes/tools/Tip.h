#pragma once

#include "engine/scene/Sprite.h"

// The not-enough-gold message: slides up from below the bottom edge, waits, slides back, goes.
class Tip : public engine::Sprite {
public:
    static Tip* create(int kind);
    using engine::Sprite::init;
    virtual bool init(int kind);
    void endAction();  // Removes the tip.

    [[nodiscard]] int kind() const { return kind_; }

protected:
    ~Tip() override = default;

private:
    int kind_ = 0;
};
