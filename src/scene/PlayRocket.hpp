#pragma once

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

// Builds the rocket template (body, flame trail, the big explosion and the small
// one left on each enemy hit) under `templates`, the rocket button on the level
// canvas and the point beside the ship where the button shows; wires them to the
// ship and the game manager. The button fires through the game manager's rocket
// action; it is bound once here, so a new run never doubles it.
PlayRocket BuildPlayRocket(Scene& scene, PlayLevel& level, GameObject& templates, DVPlayerController& ship);
