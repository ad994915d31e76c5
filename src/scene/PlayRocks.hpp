#pragma once

#include <vector>

#include "scene/ComponentRegistry.hpp"

class GameObject;
class Scene;
struct PlayLevel;

// The meteorite side of the play scene: the nine rock templates of
// content/templates/rocks.json (kinds 0-8, each with its own pool class) under
// the level's inactive template holder, handed to the wave director; and the
// space chicken's projectile template. Content problems go to `errors`; a rock
// template that is not usable is left out (its kind spawns nothing). Returns the
// templates in kind order.
std::vector<GameObject*> BuildPlayRocks(Scene& scene, PlayLevel& level, ContentErrors& errors);

// Where the rock templates are.
inline constexpr const char* kRockTemplatesPath = "content/templates/rocks.json";
