#pragma once

class DVChickenManager;
class GameObject;
class Scene;

// The falling objects of play: one template per kind under `holder` (kept
// inactive), handed to the squadron manager with the power-up and egg sprites,
// and the bottom edge of the field ("NenDuoi") where thrown food and coins come
// to rest.
void BuildItemTemplates(Scene& scene, GameObject& holder, DVChickenManager& manager);
