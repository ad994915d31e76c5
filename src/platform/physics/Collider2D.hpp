#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/NotCopied.hpp"
#include "platform/math/Vector.hpp"

class Rigidbody2D;
struct ColliderRecord;
struct ColliderShape;

// How a solid collider slides and bounces. Contacts use the larger bounciness and
// the geometric mean of the frictions of the two colliders.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0;
};

// A 2D shape on an object. Its tag and layer are its object's. It moves with the
// nearest live Rigidbody2D on its object or above it; without one it gets an
// implicit static body of its object, which code moves through the Transform.
// (Static, so that coins resting on a floor fall asleep one by one. A solid that
// code moves into resting bodies should carry a kinematic Rigidbody2D: that one
// wakes what it meets.) The body is chosen when the collider or a Rigidbody2D
// above it becomes live; a live collider moved under another parent keeps
// following its own Transform but keeps its body until it is enabled again.
//
// A trigger collider reports begin-contacts with every other collider, trigger or
// solid, whatever the body types: OnTriggerEnter2D runs on every live component of
// the two colliders' own objects, each receiving the other collider. It has no
// physical response; a solid collider pushes and stops dynamic bodies. Colliders
// on the same body never touch each other.
//
// The shape follows its object's lossy scale and world z angle; shapes smaller
// than about 0.005 units (an object scaled near 0) have no extent until they grow.
// A collider takes part while it is live (enabled on an active object); a copy
// made by Instantiate gets its own physics objects when it becomes live.
class Collider2D : public Component {
public:
    Collider2D() = default;
    // Copies the settings, never the physics objects.
    Collider2D(const Collider2D&) = default;
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Shift of the shape in the object's local space (scaled and turned with it).
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterial2D material);
    float bounciness() const { return material_.bounciness; }
    float friction() const { return material_.friction; }

    // The live Rigidbody2D this collider moves with; nullptr for a collider on an implicit body.
    Rigidbody2D* attachedRigidbody() const;
    // World bounds of the shape as of the last physics sync; false while it takes no part.
    bool GetBounds(Vector2& min, Vector2& max) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Writes the outline in the object's local space, offset applied.
    virtual void BuildOutline(ColliderShape& out) const = 0;
    // Derived setters call this when the outline changes.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vector2 offset_;
    PhysicsMaterial2D material_;
    NotCopied<ColliderRecord*> record_;  // set while registered with the world
};
