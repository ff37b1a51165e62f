#pragma once

// The little state every screen shares. Static members only; they live as long as the process.
class GameDate {
public:
    GameDate() = delete;

    static int fStar;     // Current stage, 1 to 12.
    static int load;      // Route code of the transition scene; -1 when none is pending.
    static int gold;      // The player's gold while the game runs; changed only through below.
    static int score;     // Score of the current run, kept across battles.
    static bool isPause;  // The battle is frozen.
    static bool isBossTime;
    static bool isMagnet;
    static bool isFinger;  // A hint finger (or the tutorial) is on screen.
    static int enemyNum;   // Chosen wing plane: 0 none, 1 to 3.

    // Back to the start menu: clears the run (gold is reloaded from the store by the menu).
    static void init();
    // The one writer of the balance: every change is stored at once (the caller flushes).
    static void addGold(int amount);   // Clamped to the int range.
    static bool spendGold(int price);  // False, changing nothing, when the balance is short.
    static void storeGold();           // Stores the balance as it stands.
    static void loadGold();            // Takes the balance the store holds.
    // Shows the hint finger of that kind on the battle scene, unless one is already shown
    // (defined with that scene, in battle/Play.cpp).
    static void addFinger(int kind);
};
