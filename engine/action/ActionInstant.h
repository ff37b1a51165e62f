#pragma once

#include <functional>

#include "engine/runtime/Action.h"

namespace engine {

// An action of no duration: its first step does it all.
class ActionInstant : public FiniteTimeAction {
public:
    [[nodiscard]] ActionInstant* clone() const override = 0;
    [[nodiscard]] ActionInstant* reverse() const override = 0;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }

protected:
    ActionInstant() = default;
    ~ActionInstant() override = default;

private:
    bool done_ = false;
};

// Calls a function. The function may remove its own target or any other node.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    [[nodiscard]] CallFunc* clone() const override;
    [[nodiscard]] CallFunc* reverse() const override;
    void update(float t) override;

private:
    std::function<void()> function_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    [[nodiscard]] Show* clone() const override;
    [[nodiscard]] ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    [[nodiscard]] Hide* clone() const override;
    [[nodiscard]] ActionInstant* reverse() const override;
    void update(float t) override;
};

// Sets a sprite's horizontal mirroring (other nodes are left alone).
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    [[nodiscard]] FlipX* clone() const override;
    [[nodiscard]] FlipX* reverse() const override;
    void update(float t) override;

private:
    bool flipped_ = false;
};

// Sets a sprite's vertical mirroring (other nodes are left alone).
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    [[nodiscard]] FlipY* clone() const override;
    [[nodiscard]] FlipY* reverse() const override;
    void update(float t) override;

private:
    bool flipped_ = false;
};

// Removes the target from its parent with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    [[nodiscard]] RemoveSelf* clone() const override;
    [[nodiscard]] RemoveSelf* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
