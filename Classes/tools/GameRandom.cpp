#include "Classes/tools/GameRandom.h"

#include <algorithm>
#include <cstdlib>

void GameRandom::seed(long value) {
    srand48(value);
}

long GameRandom::next() {
    return lrand48();
}

int GameRandom::below(int m) {
    if (m <= 0) {
        return 0;
    }
    return static_cast<int>(next() % m);
}

float GameRandom::unit() {
    // The largest draws round up to 1 in single precision; keep the interval half open.
    const auto u = static_cast<float>(static_cast<double>(next()) / 2147483648.0);
    return std::min(u, 0x1.fffffep-1f);
}
