#pragma once

class GameObject;

// Runs the scene's tweens once per tick, after timed tasks and delayed calls.
class TweenManager {
public:
    void Update();
    // Kills every tween whose target belongs to `object` (it is being destroyed).
    void OnObjectDestroyed(GameObject& object);
};
