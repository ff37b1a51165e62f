#pragma once

#include <string>

// Names of the battle's art that are built from numbers.

// The scenery of a stage, "bg_<stage>.jpg".
[[nodiscard]] inline std::string stageImage(int stage) {
    return "bg_" + std::to_string(stage) + ".jpg";
}

// The enemy sheet of a difficulty tier, "enemy_<tier>.plist".
[[nodiscard]] inline std::string enemySheet(int tier) {
    return "enemy_" + std::to_string(tier) + ".plist";
}
