#pragma once

#include "scene/ComponentRegistry.hpp"

class DVChickenManager;
class GameObject;
class Scene;

// The falling objects of play: the templates of content/templates/items.json,
// one per item kind, under `holder` (kept inactive), handed to the squadron
// manager by kind with the power-up and egg sprites; and the bottom edge of the
// field ("NenDuoi") where thrown food and coins come to rest. A kind without a
// template, or with two, is reported to `errors`.
void BuildItemTemplates(Scene& scene, GameObject& holder, DVChickenManager& manager, ContentErrors& errors);

// Where the item templates are.
inline constexpr const char* kItemTemplatesPath = "content/templates/items.json";
