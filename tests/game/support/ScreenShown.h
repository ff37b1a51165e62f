#pragma once

#include <string>

namespace aerolance {

// Every key the game stores.
inline const char* const kStoredKeys[] = {
    "Gold",   "first_Aerolance", "sound", "music",  "dayCount", "m_year", "m_mon",
    "m_day",  "next_mon",        "mday",  "boom",   "light",    "Hplv",   "protectTiem",
    "wing_1", "isGuide",         "lv",    "B_lv_0", "B_lv_1",   "B_lv_2", "B_lv_3",
};

// Which of the game's screens the running scene shows: "start menu", "shop", "loading",
// "battle", "pause panel", "game over", "nothing" or "something else".
[[nodiscard]] std::string screenShown();

}  // namespace aerolance
