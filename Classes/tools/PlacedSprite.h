#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

// The screens' usual way to make a picture: a new sprite, already placed at `position`.
// A frame comes from the sprite-frame cache, an image through the texture cache.
engine::Sprite* frameSpriteAt(const std::string& frame, engine::Vec2 position);
engine::Sprite* imageSpriteAt(const std::string& image, engine::Vec2 position);
