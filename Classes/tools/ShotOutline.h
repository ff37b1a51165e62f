#pragma once

namespace engine {
class Node;
}

// The shot-outline assist: a ring of white between black laid under an enemy shot, a little
// wider than the shot, so that it reads on any ground. It moves and dies with the shot.
namespace ShotOutline {

constexpr int kTag = 0x5e0;
constexpr const char* kImage = "shot_ring.png";

void ring(engine::Node* shot);  // Nothing for null or a shot already ringed.

}  // namespace ShotOutline
