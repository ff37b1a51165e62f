// How long a battle stays the same on two builds (the desktop's and the web's): enters a moment
// as the battle benchmarks do (a fixed seed, fixed steps) and prints, for each following step, a
// digest of every node of the running scene (its place, turn, scale, visibility and opacity, to
// the bit) and the score. scripts/bench-web compares the desktop's lines with the web's under
// node and names the first step that differs.
//
//   battle_digest [--steps N] [--moment NAME]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/foundation/GameDate.h"
#include "bench/game/battle/BattleMoments.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/battle/BattleStage.h"
#include "tests/support/Headless.h"

namespace {

// FNV-1a over the bytes of each value.
struct Digest {
    std::uint64_t value = 14695981039346656037ull;
    template <class T>
    void add(const T& item) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &item, sizeof(T));
        for (const unsigned char byte : bytes) {
            value = (value ^ byte) * 1099511628211ull;
        }
    }
};

void addTree(Digest& digest, const engine::Node& node, int& count) {
    ++count;
    digest.add(node.position().x);
    digest.add(node.position().y);
    digest.add(node.rotation());
    digest.add(node.scaleX());
    digest.add(node.scaleY());
    digest.add(node.isVisible());
    digest.add(node.opacity());
    for (const engine::Node* child : node.children()) {
        addTree(digest, *child, count);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int steps = 3600;
    std::string name = "battle";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--steps") == 0) {
            steps = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--moment") == 0) {
            name = argv[i + 1];
        }
    }
    const battlemoments::Moment* moment = battlemoments::find(name);
    harness::Headless::Options options;
    options.withRenderer = false;
    harness::Headless headless(options);
    if (moment == nullptr || !battlemoments::enter(headless, *moment)) {
        std::fprintf(stderr, "battle_digest: cannot enter %s\n", name.c_str());
        return 1;
    }
    std::printf("# %s entered after %llu steps\n", name.c_str(),
                static_cast<unsigned long long>(engine::Director::instance().totalSteps()));
    for (int step = 0; step < steps; ++step) {
        battlemoments::keep(*moment, step);
        headless.step();
        Digest digest;
        int nodes = 0;
        if (const engine::Scene* scene = engine::Director::instance().runningScene()) {
            addTree(digest, *scene, nodes);
        }
        digest.add(GameDate::score);
        std::printf("%d %016llx %d %d\n", step, static_cast<unsigned long long>(digest.value),
                    nodes, GameDate::score);
    }
    battletest::clearGame();
    return 0;
}
