#pragma once

// The scene's 2D physics: fixed 0.02 s steps of game time, trigger contacts.
class PhysicsWorld {
public:
    // Steps the world for `gameSeconds` of elapsed game time and dispatches trigger begin-contacts.
    void Simulate(float gameSeconds);
};
