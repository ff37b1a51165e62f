#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Label;
class LabelAtlas;
class MenuItem;
class ProgressTimer;
}  // namespace engine

// The battle's heads-up display and the keeper of the hero's 100 hit points: HP bar, score,
// skill charges, shot level and type, and the pause, bomb, lightning and shot-level buttons.
// Hits are scaled by the armour upgrade; at 0 the hero dies and the game-over panel follows.
// The action keys and the back key tap the HUD's buttons (see onKeyPressed).
class GameUI : public engine::Node {
public:
    static constexpr float kLowHealth = 20.0f;

    static GameUI* gameUI();
    bool init() override;

    // One hit on the hero: low-health warning once per battle, death at 0.
    void hurt(float damage);
    // 1 s after the lethal hit: pauses the engine and opens the game-over panel.
    void endAction();
    // count != 0 shows that many shot-level pips; count 0 shows the icon of shot `type`.
    void setMaxCount(int count, int type);
    // Adds `delta` to the stored charges of the light skill (which != 0) or the bomb (0).
    void updateGold(int delta, int which);
    // Redraws the score from GameDate::score.
    void addGold(int unused);

    // Buttons.
    void gamePause(engine::MenuItem* item);
    void gameBoom(engine::MenuItem* item);
    void gameLight(engine::MenuItem* item);
    void gameBullet(engine::MenuItem* item);

    [[nodiscard]] float getHp() const { return hp_; }
    [[nodiscard]] float hurtScale() const { return hurtScale_; }
    [[nodiscard]] int fireCount() const { return fireCount_; }
    [[nodiscard]] bool isHeroDying() const { return isDead_; }
    [[nodiscard]] bool isBreakShown() const { return isBreak_; }
    [[nodiscard]] engine::Node* fireBarNode() const { return fireBarNode_; }
    [[nodiscard]] engine::Sprite* fireTypeSprite() const { return fireTypeSprite_; }
    [[nodiscard]] engine::ProgressTimer* hpBar() const { return hpBar_; }
    [[nodiscard]] engine::Sprite* breakSprite() const { return breakSprite_; }
    [[nodiscard]] engine::Label* boomLabel() const { return boomLabel_; }
    [[nodiscard]] engine::Label* lightLabel() const { return lightLabel_; }
    [[nodiscard]] engine::LabelAtlas* scoreLabel() const { return scoreLabel_; }

protected:
    ~GameUI() override;

private:
    // Primary taps the bomb button, Secondary the light button, Pause (and a released Back)
    // the pause button: a real tap, so whatever covers the HUD takes it as it takes a finger's.
    void onKeyPressed(engine::KeyCode key);
    void onKeyReleased(engine::KeyCode key);
    void tapButton(const engine::MenuItem* button);
    void addPips(int count);
    // The hint over the bomb (kind 2) or light button (3), when that skill has charges.
    void maybeHintSkill();

    float hp_ = 100.0f;
    float hurtScale_ = 0.9f;
    int fireCount_ = 1;
    // Children of the HUD (the break overlay: of the battle scene).
    engine::Node* fireBarNode_ = nullptr;
    engine::Sprite* fireTypeSprite_ = nullptr;
    engine::ProgressTimer* hpBar_ = nullptr;
    engine::Sprite* breakSprite_ = nullptr;
    bool isDead_ = false;
    bool isBreak_ = false;
    engine::Label* boomLabel_ = nullptr;
    engine::Label* lightLabel_ = nullptr;
    engine::LabelAtlas* scoreLabel_ = nullptr;
    engine::MenuItem* pauseButton_ = nullptr;  // Children of the HUD's menu.
    engine::MenuItem* bombButton_ = nullptr;
    engine::MenuItem* lightButton_ = nullptr;
};
