#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

struct BodyRecord;

enum class RigidbodyType2D {
    Dynamic,    // moved by gravity, forces, velocity and contacts
    Kinematic,  // moved by its velocity and by code; pushes dynamic bodies, is never pushed
    Static,     // moved by code only
};

enum class ForceMode2D {
    Force,    // applied over the next physics step
    Impulse,  // an instant change of momentum
};

// A physics body for its object and the colliders on it and below it (down to
// the next Rigidbody2D). Each physics step first takes the Transform's pose if
// code moved it, and a dynamic or kinematic body writes its position and z angle
// back after the step. Settings made while the component is not live are kept
// and applied when it becomes live; the velocities survive deactivation.
//
// A dynamic body moved by code (through its Transform) is woken on every move.
// It may fall asleep when it comes to rest (its velocity then reads exactly 0);
// SetSleepingAllowed(false) keeps it awake.
class Rigidbody2D : public Cloneable<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    // Copies the settings and current velocities, never the physics objects.
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return settings_.type; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return settings_.type == RigidbodyType2D::Kinematic; }
    // True: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic);

    float gravityScale() const { return settings_.gravityScale; }
    void SetGravityScale(float scale);
    // World units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Mass of a dynamic body (default 1); its rotational inertia follows from the colliders' shapes.
    float mass() const { return settings_.mass; }
    void SetMass(float mass);
    // Linear and angular damping.
    float drag() const { return settings_.drag; }
    void SetDrag(float drag);
    float angularDrag() const { return settings_.angularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return settings_.freezeRotation; }
    void SetFreezeRotation(bool freeze);
    // A body that is not simulated does not move, and its colliders touch nothing and are not found by queries.
    bool simulated() const { return settings_.simulated; }
    void SetSimulated(bool simulated);
    bool sleepingAllowed() const { return settings_.sleepingAllowed; }
    void SetSleepingAllowed(bool allowed);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();

    // Ignored while the component is not live or the body is not dynamic.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    struct Settings {
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        float gravityScale = 1;
        Vector2 velocity;
        float angularVelocity = 0;  // degrees per second
        float mass = 1;
        float drag = 0;
        float angularDrag = 0.05f;
        bool freezeRotation = false;
        bool simulated = true;
        bool sleepingAllowed = true;
    };
    // Stores the body's velocities into the settings (the body is about to go).
    void KeepVelocities();

    Settings settings_;
    BodyRecord* record_ = nullptr;  // set while live
};
