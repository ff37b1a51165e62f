#pragma once

// The game's one random generator (the C library's 48-bit lrand48), reseeded at the start of
// every battle. Everything in the game draws through it, so a fixed seed replays a battle.
class GameRandom {
public:
    // Reseeds the generator.
    static void seed(long value);
    // A non-negative 31-bit integer, 0 .. 2^31 - 1.
    [[nodiscard]] static long next();
    // One of m values, 0 .. m - 1 (a draw modulo m); 0 when m is not positive.
    [[nodiscard]] static int below(int m);
    // Uniform in [0, 1): a draw times 2^-31.
    [[nodiscard]] static float unit();

    GameRandom() = delete;
};
