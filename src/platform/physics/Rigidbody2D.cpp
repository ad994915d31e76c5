/*
 * Keeps a body's settings in one struct and mirrors them to a Box2D body while record_ is set.
 * Setters store the value first and then forward it, so without a record the value simply waits in
 * settings_. Velocities differ: the live body owns them, the getters read them from it, and
 * settings_ holds only the last value set or kept. Mass is not forwarded but flagged through
 * massDirty. Sleep, wake and force calls act on the body alone and do nothing without a record.
 */
#include "platform/physics/Rigidbody2D.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/physics/PhysicsRecords.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

// The velocities go through the getters because a live source's settings_ may be out of date.
// record_ keeps its null default, so the copy never shares the source's body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : Cloneable<Rigidbody2D>(other), settings_(other.settings_) {
    settings_.velocity = other.velocity();
    settings_.angularVelocity = other.angularVelocity();
}

Rigidbody2D::~Rigidbody2D() {
    if (record_) scene().physics().RemoveRigidbody(*this);
}

void Rigidbody2D::OnEnable() { scene().physics().AddRigidbody(*this); }

void Rigidbody2D::OnDisable() { scene().physics().RemoveRigidbody(*this); }

// Box2D works in radians, the settings in degrees: a spin of pi radians per second is stored as
// 180. Without a record the stored velocities stay as they are.
void Rigidbody2D::KeepVelocities() {
    if (!record_) return;
    const b2Vec2 v = record_->body->GetLinearVelocity();
    settings_.velocity = {v.x, v.y};
    settings_.angularVelocity = record_->body->GetAngularVelocity() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Setting the same type again must not reset the mass or wake the body.
    if (settings_.type == type) return;
    settings_.type = type;
    if (!record_) return;
    record_->body->SetType(BodyTypeToBox2D(type));  // resets the mass: applied again at the next sync
    record_->massDirty = true;
    record_->body->SetAwake(true);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    // False means Dynamic even for a body that was Static.
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) {
        Debug::LogError("Rigidbody2D on '{}': gravity scale {} is not a number; keeping {}", gameObject().name, scale,
                        settings_.gravityScale);
        return;
    }
    settings_.gravityScale = scale;
    if (!record_) return;
    record_->body->SetGravityScale(scale);
    // Box2D does not apply gravity to a sleeping body, so it would hang where it is until
    // something else woke it.
    record_->body->SetAwake(true);
}

Vector2 Rigidbody2D::velocity() const {
    if (!record_) return settings_.velocity;
    const b2Vec2 v = record_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!Finite(velocity)) {
        Debug::LogError("Rigidbody2D on '{}': velocity ({}, {}) is not a number; ignored", gameObject().name,
                        velocity.x, velocity.y);
        return;
    }
    settings_.velocity = velocity;
    // Box2D ignores this on a static body, and wakes a sleeping one only if the velocity is not
    // zero.
    if (record_) record_->body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    if (!record_) return settings_.angularVelocity;
    return record_->body->GetAngularVelocity() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        Debug::LogError("Rigidbody2D on '{}': angular velocity {} is not a number; ignored", gameObject().name,
                        degreesPerSecond);
        return;
    }
    settings_.angularVelocity = degreesPerSecond;
    if (record_) record_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetMass(float mass) {
    // The negated comparison also refuses NaN; positive infinity passes it and is caught by the
    // second test.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Debug::LogError("Rigidbody2D on '{}': mass {} must be above 0; keeping {}", gameObject().name, mass,
                        settings_.mass);
        return;
    }
    settings_.mass = mass;
    if (record_) record_->massDirty = true;
}

void Rigidbody2D::SetDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag)) {
        Debug::LogError("Rigidbody2D on '{}': drag {} must be 0 or more; keeping {}", gameObject().name, drag,
                        settings_.drag);
        return;
    }
    settings_.drag = drag;
    if (record_) record_->body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag)) {
        Debug::LogError("Rigidbody2D on '{}': angular drag {} must be 0 or more; keeping {}", gameObject().name, drag,
                        settings_.angularDrag);
        return;
    }
    settings_.angularDrag = drag;
    if (record_) record_->body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    settings_.freezeRotation = freeze;
    if (!record_) return;
    record_->body->SetFixedRotation(freeze);  // resets the mass: applied again at the next sync
    record_->massDirty = true;
}

void Rigidbody2D::SetSimulated(bool simulated) {
    settings_.simulated = simulated;
    if (record_) record_->body->SetEnabled(simulated);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    settings_.sleepingAllowed = allowed;
    // Disallowing sleep also wakes the body in Box2D.
    if (record_) record_->body->SetSleepingAllowed(allowed);
}

// Without a record this is false, so IsAwake() reports true for a component that is not live.
bool Rigidbody2D::IsSleeping() const { return record_ && !record_->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (record_) record_->body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D clears the velocities and pending forces of a body put to sleep, so velocity() reads 0
    // afterwards.
    if (record_) record_->body->SetAwake(false);
}

// Bad input is dropped without a log line, unlike in the setters. A force builds up until the next
// step, while an impulse changes the velocity at once: 4 on a body of mass 2 adds 2 units per
// second. The true argument wakes a sleeping body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!record_ || !Finite(force)) return;
    if (mode == ForceMode2D::Impulse) {
        record_->body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        record_->body->ApplyForceToCenter({force.x, force.y}, true);
    }
}

// Torque is passed on unconverted, so an angular impulse divided by the inertia gives radians per
// second, not degrees.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!record_ || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse) {
        record_->body->ApplyAngularImpulse(torque, true);
    } else {
        record_->body->ApplyTorque(torque, true);
    }
}
