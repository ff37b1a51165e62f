#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

// The battle's scenery: the stage image scrolling down in an endless loop under three cloud
// tiles, coming to rest during a boss fight, and the change to the next stage after a boss.
// Movement is per frame (1.25 points, 5 while a stage change races).
class MoveLayer : public engine::Layer {
public:
    static MoveLayer* create() { return engine::createAutoreleased<MoveLayer>(); }
    bool init() override;
    // Has the images of a battle that starts at `stage` decoded early (see
    // TextureCache::prefetchImage): its stage images, the clouds.
    static void prefetchArt(int stage);

    // One frame (from Play::update, before the controller); nothing while frozen.
    void tick(float dt);
    // Starts a stage change, or ends its race when one has already started.
    void changeBG();

    [[nodiscard]] float speed() const { return speed_; }
    [[nodiscard]] int stageNumber() const { return stageNumber_; }
    [[nodiscard]] bool isScrolling() const { return scrolling_; }
    [[nodiscard]] bool isChanging() const { return changing_; }
    [[nodiscard]] engine::Sprite* backgroundA() const { return backgroundA_; }
    [[nodiscard]] engine::Sprite* backgroundB() const { return backgroundB_; }
    [[nodiscard]] engine::Sprite* cloud(int index) const { return clouds_[index]; }
    [[nodiscard]] engine::Sprite* changeCloud() const { return changeCloud_.get(); }

protected:
    ~MoveLayer() override = default;

private:
    void moveClouds();
    void moveBackground();
    void moveChangeCloud();
    // Decodes the images of the battle's stage changes (the later stages', the change cloud)
    // now, behind the transition's picture: in the frame a boss dies they would stall it. The
    // cloud stays for every change of the battle; the transition frees it with the battle.
    void preloadStageChanges();

    engine::Sprite* backgroundA_ = nullptr;  // Children of this layer.
    engine::Sprite* backgroundB_ = nullptr;
    engine::Sprite* clouds_[3] = {nullptr, nullptr, nullptr};
    float offsetB_ = 474.0f;
    float offsetC_ = 948.0f;
    float speed_ = 1.25f;
    int stageNumber_ = 1;
    bool scrolling_ = true;
    bool changing_ = false;
    engine::RefPtr<engine::Sprite> changeCloud_;  // A child of the battle layer while it runs.
};
