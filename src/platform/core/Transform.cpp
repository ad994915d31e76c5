/*
 * Computes world values by walking the parent chain on each call. Nothing is cached, so a write to
 * a local field shows at once in the object and its descendants, and a read costs the depth of the
 * tree. Positions go through a 2D matrix made from the z angle and the x and y scale, while angles
 * and z offsets are summed and scales multiplied. The setters work backwards: they take the
 * parent's world value out of the wanted one and store only local fields.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/math/Mathf.hpp"

// The right-hand matrix is applied first, so a child's matrix stands to the right of its parent's.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Transform::Affine Transform::Affine::Inverse() const {
    const float det = a * d - b * c;
    // A zero scale on either axis cannot be inverted. The fallback undoes only the translation,
    // which avoids dividing by zero.
    if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};
    const float inv = 1.0f / det;
    Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The offset must pass through the inverted axes too: with scale 2 and tx 10, r.a is 0.5 and
    // r.tx is -5, so 14 maps back to 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Transform::Affine Transform::LocalMatrix() const {
    const float rad = localEulerAngles.z * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * localScale.x, sn * localScale.x, -sn * localScale.y,
            cs * localScale.y, localPosition.x,   localPosition.y};
}

Transform::Affine Transform::WorldMatrix() const {
    Affine m = LocalMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

float Transform::WorldZ() const {
    float z = localPosition.z;
    for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition.z;
    return z;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition;
    const Affine m = WorldMatrix();
    return {m.tx, m.ty, WorldZ()};
}

void Transform::SetPosition(Vector3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Vector2 local = parent_->WorldMatrix().Inverse().Apply({world.x, world.y});
    localPosition = {local.x, local.y, world.z - parent_->WorldZ()};
}

float Transform::rotationZ() const {
    float z = localEulerAngles.z;
    for (const Transform* p = parent_; p; p = p->parent_) z += p->localEulerAngles.z;
    return z;
}

// The sum is not wrapped: 270 under a parent at 180 gives 450.
Vector3 Transform::eulerAngles() const {
    Vector3 e = localEulerAngles;
    for (const Transform* p = parent_; p; p = p->parent_) e += p->localEulerAngles;
    return e;
}

void Transform::SetEulerAngles(Vector3 world) {
    Vector3 parentAngles = parent_ ? parent_->eulerAngles() : Vector3{};
    localEulerAngles = world - parentAngles;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale);
    return s;
}

Vector3 Transform::up() const {
    const float rad = rotationZ() * Mathf::Deg2Rad;
    return {-std::sin(rad), std::cos(rad), 0};
}

Vector3 Transform::right() const {
    const float rad = rotationZ() * Mathf::Deg2Rad;
    return {std::cos(rad), std::sin(rad), 0};
}

void Transform::SetUp(Vector3 direction) {
    // A zero direction has no angle, so the object keeps its turn.
    if (direction.x == 0 && direction.y == 0) return;
    // The angle is measured from the y axis: direction (1, 0) gives -90, for which up() returns
    // (1, 0) again.
    const float world = std::atan2(-direction.x, direction.y) * Mathf::Rad2Deg;
    localEulerAngles.z = world - (parent_ ? parent_->rotationZ() : 0.0f);
}

void Transform::SetRight(Vector3 direction) {
    if (direction.x == 0 && direction.y == 0) return;
    const float world = std::atan2(direction.y, direction.x) * Mathf::Rad2Deg;
    localEulerAngles.z = world - (parent_ ? parent_->rotationZ() : 0.0f);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector2 p = WorldMatrix().Apply({local.x, local.y});
    return {p.x, p.y, WorldZ() + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector2 p = WorldMatrix().Inverse().Apply({world.x, world.y});
    return {p.x, p.y, world.z - WorldZ()};
}

void Transform::Translate(Vector3 delta) { SetPosition(position() + delta); }

void Transform::Rotate(float degreesZ) { localEulerAngles.z += degreesZ; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Attaching an object below itself would close a loop that the parent walks never leave.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // These are computed through parent_, so they must be read before the link changes.
    const Vector3 worldPos = position();
    const Vector3 worldAngles = eulerAngles();
    const Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldAngles);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 2 under a parent of 4 becomes 0.5 locally. A parent axis of 0 cannot be
        // divided out, so there the world scale is stored as it is.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    gameObject_->RefreshActive();
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject_->name == head) {
            if (slash == std::string_view::npos) return child;
            // If the rest of the path fails here, the loop goes on to later siblings of the same
            // name.
            if (Transform* t = child->Find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Removal comes first, so the index counts places among the other siblings: in A, B, C, moving
    // A to 1 gives B, A, C.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }

// An object counts as a child of itself, which SetParent relies on.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}
