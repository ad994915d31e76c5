#pragma once

#include <vector>

#include "platform/math/Vector.hpp"

class Collider2D;
class PhysicsWorld;

// Physics queries and settings of the active scene (Scene::active()).
class Physics2D {
public:
    static constexpr int AllLayers = -1;

    // Every live collider (trigger or solid) whose shape overlaps the box of `size`
    // centred on `center` and turned by `angle` degrees, on a layer in `layerMask`
    // (bit i = layer i). Exact: a collider just outside the box is not returned;
    // touching counts. In the order the colliders became live.
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = AllLayers);
    // OverlapBoxAll into `results` (cleared first), for callers that keep their list.
    static void OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask, std::vector<Collider2D*>& results);

    // Gravity of the active scene's world, (0, -9.81) by default.
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    // Colliders on two ignoring layers neither collide nor make trigger contacts.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

private:
    static PhysicsWorld* World(const char* operation);
};
