#pragma once

#include <string>

#include "engine/scene/Node.h"

// The fly-up of spent gold: a minus sign and digit frames that rise 120 points and go away.
class NumberNode : public engine::Node {
public:
    // `imageName` is a frame name pattern with one %d for the digit ("num_jian_%d.png").
    static NumberNode* create(int value, const char* imageName, float digitScale);
    // The gold a purchase took, rising from `at` over `parent` (z-order 10).
    static void showSpentGold(engine::Node* parent, int price, engine::Vec2 at);
    using engine::Node::init;
    virtual bool init(int value, const char* imageName, float digitScale);

    // Rebuilds the digits (least significant at the origin, growing left) and starts the rise.
    void updateNumber(int value);
    // The digits lie left of the origin, so the engine gets (x - 1, y).
    void setAnchorPoint(float x, float y);
    void setImageName(const char* imageName) { imageName_ = imageName; }
    void endAction();  // Removes the node.

    [[nodiscard]] const std::string& imageName() const { return imageName_; }
    [[nodiscard]] float digitScale() const { return digitScale_; }

protected:
    ~NumberNode() override = default;

private:
    [[nodiscard]] std::string digitFrame(unsigned digit) const;

    std::string imageName_;
    float digitScale_ = 1.0f;
};
