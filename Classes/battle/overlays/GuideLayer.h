#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/BackdropLayer.h"
#include "engine/scene/Sprite.h"

// The first battle's tutorial, on the HUD. Its script runs on a 0.5 s clock that counts only
// unfrozen battle time; at three moments it freezes the battle, dims the screen and blinks a
// finger at one HUD button (shot level, bomb, light) until that button's area is tapped, and
// then carries the button's effect out itself. While it exists no other hint finger is shown;
// when it goes, however the battle ended, the tutorial counts as done ("isGuide").
class GuideLayer : public engine::BackdropLayer {
public:
    // The lessons, in the order they are taught.
    static constexpr int kShotLevelLesson = 3;
    static constexpr int kBombLesson = 1;
    static constexpr int kLightLesson = 2;

    static GuideLayer* create() { return engine::createAutoreleased<GuideLayer>(); }
    bool init() override;
    // Starts the script (hidden until the first lesson). The kind is kept, not used.
    void setType(int kind);
    // The script's step, every 0.5 s.
    void tick(float dt);

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);

    [[nodiscard]] int step() const { return step_; }
    [[nodiscard]] float guideTime() const { return guideTime_; }
    [[nodiscard]] bool isWaiting() const { return waiting_; }
    [[nodiscard]] engine::Sprite* pointer() const { return pointer_; }

protected:
    ~GuideLayer() override;

private:
    // Shows the lesson, freezes the battle and waits for the tap.
    void beginLesson();
    // The lesson's tap landed: hides the layer and lets the battle run again.
    void endLesson();
    void blinkPointer();

    engine::Sprite* pointer_ = nullptr;  // A child.
    int kind_ = 0;
    int step_ = 0;
    float guideTime_ = 0.0f;
    bool waiting_ = false;
};
