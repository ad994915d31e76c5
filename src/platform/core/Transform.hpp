#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/math/Vector.hpp"

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent, with the
// world values computed on demand. Rotation is Euler degrees; play is 2D, so only
// the z angle turns things (x and y are kept for content that sets them).
class Transform {
public:
    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale{1, 1, 1};

    GameObject& gameObject() const { return *gameObject_; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    // World z angle in degrees.
    float rotationZ() const;
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    Vector3 lossyScale() const;

    // Unit vectors of the local y and x axes in the world.
    Vector3 up() const;
    Vector3 right() const;
    // Turns the object so that its y (or x) axis points along `direction`.
    void SetUp(Vector3 direction);
    void SetRight(Vector3 direction);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta);  // in world space
    void Rotate(float degreesZ);

    Transform* parent() const { return parent_; }
    // Reparents; with worldPositionStays the world position, angle and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<std::size_t>(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `count` children, so that parenting up to that many allocates nothing.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    // Child by name; "a/b" walks down.
    Transform* Find(std::string_view path) const;
    Transform& root();
    int GetSiblingIndex() const;
    // Moves this object within its parent's children (which sets UI draw order:
    // later siblings draw on top). An index past the end means last.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Scene;
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
        Affine operator*(const Affine& o) const;
        Affine Inverse() const;
        Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    };
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    float WorldZ() const;

    GameObject* gameObject_ = nullptr;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};
