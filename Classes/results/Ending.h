#pragma once

#include <optional>

#include "engine/scene/BackdropLayer.h"
#include "engine/scene/Label.h"

// The campaign's end: after the battle that ends with stage 12, the start menu opens under a
// picture that says all twelve stages are cleared, with the run's score. A tap (once it has
// been up a moment) or a few seconds close it. The route stays the results' own: the results
// note the score as they leave, and the menu shows the ending when it is built.
class Ending : public engine::BackdropLayer {
public:
    static constexpr const char* kImage = "ending.jpg";
    static constexpr float kShownSeconds = 6.0f;
    static constexpr int kZOrder = 20;  // Over the daily reward.

    static Ending* create(int score) { return engine::createAutoreleased<Ending>(score); }
    using engine::BackdropLayer::init;
    bool init(int score);

    // The results of the last battle are leaving with this score.
    static void expect(int score);
    // The score noted by expect, once; none when no campaign has just ended.
    [[nodiscard]] static std::optional<int> takeExpected();

    [[nodiscard]] engine::Label* scoreLabel() const { return scoreLabel_; }

protected:
    ~Ending() override;

private:
    void close();

    engine::Label* scoreLabel_ = nullptr;  // A child.
    float shownFor_ = 0.0f;
    bool closing_ = false;
};
