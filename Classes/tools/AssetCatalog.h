#pragma once

#include <string>
#include <utility>
#include <vector>

// Every asset name the game asks for, as the code asks for it: the frames each loaded sheet or
// animation file must bring, the animations each animation file must define, the plain images,
// the label atlases, the sounds and the font. Change it with the code that loads the names;
// the asset checks prove the built assets against it. Static only.
class AssetCatalog {
public:
    AssetCatalog() = delete;

    // A file the game loads (a property list, or an animation file with the sheets it names)
    // and the frames looked up by name while it is loaded.
    struct FrameSet {
        std::string file;
        std::vector<std::string> frames;
    };
    struct AnimationSet {
        std::string file;
        std::vector<std::string> animations;
    };
    // A character-map image: one cell per character from `first` on, in one row.
    struct LabelAtlas {
        std::string image;
        int itemWidth;
        int itemHeight;
        char first;
    };

    [[nodiscard]] static std::vector<FrameSet> frameSets();
    [[nodiscard]] static std::vector<AnimationSet> animationSets();
    [[nodiscard]] static std::vector<std::string> images();  // Through the texture cache.
    [[nodiscard]] static std::vector<LabelAtlas> labelAtlases();
    [[nodiscard]] static std::vector<std::string> sounds();
    [[nodiscard]] static std::string font();

    // ---- The names the game builds from numbers
    static constexpr int kStages = 12;
    static constexpr int kTiers = 4;  // Tier 4 is computed for stage 12 and above.
    [[nodiscard]] static std::string stageBackground(int stage);      // "bg_%d.jpg"
    [[nodiscard]] static std::string enemySheet(int tier);            // "enemy_%d.plist"
    [[nodiscard]] static std::string bossSheet(int sheet, int kind);  // "bs_%d_%d.plist"
    // The (sheet, kind) pairs of "boss_b_%d_%d.png" that boss `sheet`, `kind` fires.
    [[nodiscard]] static std::vector<std::pair<int, int>> bossBullets(int sheet, int kind);
};
