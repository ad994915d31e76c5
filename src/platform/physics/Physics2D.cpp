/*
 * Forwards static physics calls to the world of the active scene, which is looked up afresh on
 * each call. Without an active scene a call logs an error naming the operation and falls back:
 * queries find nothing, setters change nothing and getters return a default. No state is kept
 * here.
 */
#include "platform/physics/Physics2D.hpp"

#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/physics/PhysicsWorld.hpp"

PhysicsWorld* Physics2D::World(const char* operation) {
    if (Scene* scene = Scene::active()) return &scene->physics();
    Debug::LogError("Physics2D.{}: there is no active scene", operation);
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask) {
    std::vector<Collider2D*> hits;
    if (PhysicsWorld* world = World("OverlapBoxAll")) world->OverlapBox(center, size, angle, layerMask, hits);
    return hits;
}

void Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask,
                           std::vector<Collider2D*>& results) {
    // Cleared before the lookup, so the caller's old hits are gone even when there is no scene.
    results.clear();
    if (PhysicsWorld* world = World("OverlapBox")) world->OverlapBox(center, size, angle, layerMask, results);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    std::vector<Collider2D*> hits;
    if (PhysicsWorld* world = World("OverlapCircleAll")) world->OverlapCircle(center, radius, layerMask, hits);
    return hits;
}

Vector2 Physics2D::gravity() {
    PhysicsWorld* world = World("gravity");
    // The fallback equals the gravity a new PhysicsWorld starts with.
    return world ? world->gravity() : Vector2{0, -9.81f};
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (PhysicsWorld* world = World("gravity")) world->SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = World("IgnoreLayerCollision")) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = World("GetIgnoreLayerCollision");
    // Without a scene the answer is false, as if no layers ignored each other.
    return world && world->GetIgnoreLayerCollision(layerA, layerB);
}
