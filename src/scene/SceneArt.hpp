#pragma once

#include <memory>
#include <string_view>

class GameObject;
class Sprite;
class SpriteRenderer;

// The art of content/art by name: "rocket" is content/art/rocket.svg, drawn
// `worldHeight` units high (0: at its pixel size).
std::shared_ptr<Sprite> ArtSprite(std::string_view name, float worldHeight = 0);

// Adds a sprite renderer drawing `sprite` on a sorting layer and order.
SpriteRenderer& AddSprite(GameObject& o, std::shared_ptr<Sprite> sprite, int layer, int order);
