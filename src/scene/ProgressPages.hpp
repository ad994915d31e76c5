#pragma once

#include "scene/ComponentRegistry.hpp"

class GameObject;
class HomePage;
class PageManager;
class Scene;

// Builds what brings the player back: the gift and wheel count-downs (on the
// front end's root, which stays active), the achievements page with its two
// tabs and the rows of content/achievements.json, the gift page, the wheel
// page, and the gift and wheel buttons of the home page. Everything is handed
// to `pm`; content problems go to `errors`. Call before the front end wakes.
void BuildProgressPages(Scene& scene, GameObject& root, GameObject& canvas, PageManager& pm, HomePage& home,
                        ContentErrors& errors);
