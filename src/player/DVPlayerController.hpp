#pragma once

#include "platform/core/Component.hpp"

class Button;
class DVRocket;
class GameObject;

// The player's ship. Steering, firing, being hit and reviving come with the
// ship; this holds what the level flow reads and calls so far.
class DVPlayerController : public Cloneable<DVPlayerController> {
public:
    inline static DVPlayerController* Instance = nullptr;
    // The ship is destroyed.
    inline static bool isDie = false;

    // Input and play-time counting are enabled.
    bool IsMove2 = true;
    Button* btnRocket = nullptr;
    // Holds the rocket template (its DVRocket).
    GameObject* goRocket = nullptr;

    // A rocket from the rocket pool with goRocket's DVRocket as template, at scale 1; nullptr without a template.
    DVRocket* InstanceRocket();
};
