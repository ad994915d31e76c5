/*
 * Keeps a collider's settings and passes changes to the physics world through a record they share.
 * Enabling registers the collider and sets record_; from then on the setters just flag the record,
 * and the world rebuilds pieces and fixtures at its next sync. Setters that get a bad number log
 * it and keep the old value.
 */
#include "platform/physics/Collider2D.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/physics/PhysicsRecords.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"

Collider2D::~Collider2D() {
    // A live collider is always unregistered by OnDisable first; this guards a
    // component freed without leaving the scene properly.
    if (record_) scene().physics().RemoveCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // Solid colliders have fixtures and triggers have none, so a switch needs the rebuild that
    // adds or removes them.
    MarkShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Debug::LogError("Collider on '{}': offset ({}, {}) is not a number; keeping ({}, {})", gameObject().name,
                        offset.x, offset.y, offset_.x, offset_.y);
        return;
    }
    offset_ = offset;
    MarkShapeChanged();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2D material) {
    if (!(material.friction >= 0) || !(material.bounciness >= 0) || !std::isfinite(material.friction) ||
        !std::isfinite(material.bounciness)) {
        Debug::LogError("Collider on '{}': material friction {} bounciness {} must be 0 or more; keeping {} {}",
                        gameObject().name, material.friction, material.bounciness, material_.friction,
                        material_.bounciness);
        return;
    }
    material_ = material;
    // Box2D fixtures take friction and bounciness when they are made, so a new material needs new
    // fixtures.
    MarkShapeChanged();
}

void Collider2D::MarkShapeChanged() {
    // Nothing to flag while unregistered: AddCollider starts each record dirty.
    if (!record_) return;
    record_->outlineDirty = true;
    record_->piecesDirty = true;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // While an attachment is pending the recorded body may be out of date, so search the parents
    // just as the next sync will.
    if (record_ && record_->body && !record_->attachPending) return record_->body->rigidbody;
    return PhysicsWorld::FindLiveRigidbody(*this);
}

bool Collider2D::GetBounds(Vector2& min, Vector2& max) const {
    // On false, min and max are left as they were.
    if (!record_ || !record_->hasBounds) return false;
    min = {record_->bounds.lowerBound.x, record_->bounds.lowerBound.y};
    max = {record_->bounds.upperBound.x, record_->bounds.upperBound.y};
    return true;
}

void Collider2D::OnEnable() { scene().physics().AddCollider(*this); }

void Collider2D::OnDisable() { scene().physics().RemoveCollider(*this); }
