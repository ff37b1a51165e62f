#pragma once

#include "Classes/battle/hero/HeroBlast.h"
#include "engine/base/RefPtr.h"

// The bomb skill: a blast that grows from the hero to cover the screen in 1.25 s, hurting
// every enemy it overlaps each frame and clearing enemy fire (not pick-ups) every 1/30 s.
class BigBoom : public HeroBlast {
public:
    static BigBoom* BigBoomInit();
    bool init() override;

    [[nodiscard]] engine::Sprite* ring() const { return ring_.get(); }

protected:
    ~BigBoom() override;

private:
    // The ring's end: the ring goes and the wave image takes over.
    void beforeLastGrowth() override;

    engine::RefPtr<engine::Sprite> ring_;  // A child of the HUD while the first growth runs.
};
