#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Saves tightly packed 8-bit RGBA rows, top row first, as a PNG. Built for speed over size: a
// frame is saved in a few milliseconds where the usual encoder's default level takes tens, at
// about the same size for screens like the game's. On failure says why in `error`.
bool writePng(const std::string& path, const std::uint8_t* rgba, int wide, int high,
              std::string& error);

}  // namespace engine
