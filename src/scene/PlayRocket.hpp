#pragma once

#include "scene/ComponentRegistry.hpp"

class Button;
class DVPlayerController;
class DVRocket;
class GameObject;
class Scene;
struct PlayLevel;

// The rocket side of the play scene.
struct PlayRocket {
    DVRocket* rocketTemplate = nullptr;  // under the inactive template holder
    Button* button = nullptr;            // the rocket button on the level canvas, hidden until the finger lifts
};

// Builds the rocket template of content/templates/rocket.json (body, flame
// trail, the big explosion, and the small one left on each enemy hit) under
// `templates`, and the rocket button on the level canvas; wires them to the ship
// (which holds the point where the button shows) and the game manager. The
// button fires through the game manager's rocket action; it is bound once here,
// so a new run never doubles it. Content problems go to `errors`.
PlayRocket BuildPlayRocket(Scene& scene, PlayLevel& level, GameObject& templates, DVPlayerController& ship,
                           ContentErrors& errors);

// Where the rocket templates are.
inline constexpr const char* kRocketTemplatesPath = "content/templates/rocket.json";
