#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/foundation/Singleton.h"
#include "engine/action/Animate.h"
#include "engine/action/Sequence.h"

// One animation as a definition file describes it.
struct GAnimate {
    std::string name;
    float delay = 0.0f;  // Seconds per frame.
    bool flipX = false;  // Applied by getSequence only.
    bool flipY = false;
    std::vector<std::string> spriteFrames;
};

// Loads animation definition files (their sheets and named frame animations) into the engine's
// caches, hands the animations out by name and undoes each file's load exactly. One instance,
// through Singleton<AnimatePacker>::getInstance().
class AnimatePacker {
public:
    // Adds the file's sheets and animations; loading a file again replaces its records.
    void loadAnimations(const char* file, bool restoreOriginalFrame);
    // Has the images of the file's sheets decoded early, for a loadAnimations to come.
    void prefetchSheets(const char* file) const;
    // Removes what loading that file added; a file never loaded frees nothing.
    void freeAnimations(const char* file);

    // A new action that plays the cached animation once, or null when none has that name.
    [[nodiscard]] engine::Animate* getAnimate(const char* name);
    // The definition's flips, then its animation; null when no animation has that name.
    [[nodiscard]] engine::Sequence* getSequence(const char* name);
    // The actions chained in order; expects at least two (logs an assertion line otherwise).
    [[nodiscard]] engine::Sequence* createSequence(
        const std::vector<engine::FiniteTimeAction*>& actions);
    // The same for a list ended by null (what follows the first null is ignored).
    template <class... Actions>
    [[nodiscard]] engine::Sequence* createSequence(engine::FiniteTimeAction* first,
                                                   Actions... rest) {
        std::vector<engine::FiniteTimeAction*> actions{first, rest...};
        actions.erase(std::find(actions.begin(), actions.end(), nullptr), actions.end());
        return createSequence(actions);
    }

    // ---- Book-keeping, keyed by animation name and by the file name exactly as passed
    [[nodiscard]] const std::map<std::string, GAnimate>& definitions() const {
        return definitions_;
    }
    [[nodiscard]] const std::map<std::string, std::vector<std::string>>& sheetsByFile() const {
        return sheetsByFile_;
    }
    [[nodiscard]] const std::map<std::string, std::set<std::string>>& namesByFile() const {
        return namesByFile_;
    }

private:
    friend class Singleton<AnimatePacker>;
    AnimatePacker() = default;

    std::map<std::string, GAnimate> definitions_;
    std::map<std::string, std::vector<std::string>> sheetsByFile_;
    std::map<std::string, std::set<std::string>> namesByFile_;
};
