#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

class HeroPlaneWing;
namespace engine {
class EventListenerTouchOneByOne;
}  // namespace engine

// Where one stream of a volley leaves the plane (relative to the nose) and its angle in
// degrees, 0 straight up, positive to the right.
struct BulletStream {
    int dx = 0;
    int dy = 0;
    int angle = 0;
};

// The player's fighter. It follows the finger or the direction keys, fires a volley of its shot
// type every 0.2 s once started, carries up to two wing planes and reacts to pick-ups (boost,
// shield, magnet, wing spread). Its hit points live in the HUD, which it hands every hit.
class HeroPlane : public engine::Sprite {
public:
    static constexpr int kShotTypes = 4;
    static constexpr int kStreams = 7;
    static constexpr int kMaxLevel = 9;
    static constexpr int kShieldTag = 2;

    static HeroPlane* spriteInit();
    bool myInit();

    // Shows the muzzle flash and starts the automatic fire (the end of ready-go).
    void start();
    // Called by the controller every frame: the held direction keys fly the plane at a steady
    // speed, kept on the screen.
    void tick(float dt);
    [[nodiscard]] engine::Rect getCollisionRect() const;
    // Nothing while the shield is up; otherwise a red flash and the damage to the HUD.
    void hurt(float damage);
    // Shows or hides the plane and its muzzle flash.
    void canVisible(bool visible);
    // Switches to shot type 0..3.
    void changeBullet(int type);
    // Mode 0: buys one level of the current shot type with gold.
    void upDateBullet(int unused, int mode);
    // Starts or restarts a 5 s boost of `extra` more steps.
    void addBullet(int extra);
    // Raises the shield or restarts its time.
    void addProtect();
    // The magnet: switches it on for 6 s, or lengthens a running one by -value seconds. Also
    // its own 1/30 s timer, which passes the frame time.
    void getPropItem(float value);
    // Both wing planes fire their spread.
    void addWing();

    // One finger at a time steers: the plane moves by its movement, kept on the screen.
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    // A finger put down on the ready-go overlay steers from the moment the overlay goes.
    void takeOverTouch(int touchId);

    // The fire timer (every 0.2 s after start).
    void addBulletTick(float dt);
    // The boost clock.
    void doubleBulletTime(float dt);
    // The shield clock.
    void protectTick(float dt);

    // Shot price in gold from level `level` to the next (1..8); 0 above.
    [[nodiscard]] static int shotPrice(int level);
    // Volley step from a shot level: 1-2 -> 0, 3-5 -> 1, 6-8 -> 2, 9 -> 3.
    [[nodiscard]] static int stepForLevel(int level);

    [[nodiscard]] int shotType() const { return shotType_; }
    [[nodiscard]] int shotLevel(int type) const { return shotLevels_[type]; }
    [[nodiscard]] float shotAttack() const { return shotAttack_; }
    [[nodiscard]] int streamCount() const { return streamCount_; }
    [[nodiscard]] int countStep() const { return countStep_; }
    [[nodiscard]] const BulletStream& stream(int index) const { return streams_[index]; }
    [[nodiscard]] bool isShieldOn() const { return shieldOn_; }
    [[nodiscard]] float shieldDuration() const { return shieldDuration_; }
    [[nodiscard]] bool isBoostOn() const { return boostOn_; }
    [[nodiscard]] float boostTime() const { return boostTime_; }
    [[nodiscard]] float magnetTime() const { return magnetTime_; }
    [[nodiscard]] engine::Sprite* muzzleFlash() const { return muzzleFlash_.get(); }
    [[nodiscard]] HeroPlaneWing* leftWing() const { return leftWing_; }
    [[nodiscard]] HeroPlaneWing* rightWing() const { return rightWing_; }

protected:
    ~HeroPlane() override;

private:
    // Streams for the current step: 9 (full volley) above step 3, with 5 raised to 6 for the
    // angled types 1 and 3.
    [[nodiscard]] int streamsForStep(int step) const;
    // Stream 2 is a centre shot while fewer than 4 streams fire.
    void changeBPoint();
    void recomputeStep();
    [[nodiscard]] int currentLevel() const { return shotLevels_[shotType_]; }
    // Moves the plane and its muzzle flash, kept on the screen.
    void flyTo(float x, float y);

    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // Held by the dispatcher.
    int steeringTouch_ = -1;                                       // The finger that steers, or -1.
    float touchX_ = 0.0f;
    float touchY_ = 0.0f;
    engine::RefPtr<engine::Sprite> muzzleFlash_;  // A child of the battle layer.
    float hitWidth_ = 0.0f;
    float hitHeight_ = 0.0f;
    float shotAttack_ = 15.0f;
    bool shieldOn_ = false;
    float soundTime_ = 0.0f;
    bool boostOn_ = false;
    float boostTime_ = 0.0f;
    float magnetTime_ = 0.0f;
    float shieldTime_ = 0.0f;
    float shieldDuration_ = 5.0f;
    int countStep_ = 0;
    int shotType_ = -1;
    int streamCount_ = 3;
    std::array<BulletStream, kStreams> streams_{};
    std::array<int, kStreams> streamSprites_{};
    std::array<int, kShotTypes> shotLevels_{1, 1, 1, 1};
    HeroPlaneWing* leftWing_ = nullptr;  // Children of the plane.
    HeroPlaneWing* rightWing_ = nullptr;
};
