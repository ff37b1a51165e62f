#pragma once

#include <string>

// An upgrade level kept in the store, or `fallback` (with a log line) when the stored value
// lies outside lowest .. highest: a hand-edited or corrupted store must not break a battle.
[[nodiscard]] int readStoredLevel(const std::string& key, int lowest, int highest, int fallback);
