#pragma once

// Bookkeeping shared by the physics world and the physics components; not part
// of the game-facing API.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/math/Vector.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/physics/Rigidbody2D.hpp"

class Collider2D;
class GameObject;

// A 2D affine map, laid out like Transform's: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    b2Vec2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The Transform's own position, z angle and scale relative to its parent.
    static Affine2 Local(const Transform& t) {
        const float rad = t.localEulerAngles.z * Mathf::Deg2Rad;
        const float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * t.localScale.x, sn * t.localScale.x, -sn * t.localScale.y,
                cs * t.localScale.y, t.localPosition.x,   t.localPosition.y};
    }
    static Affine2 World(const Transform& t) {
        Affine2 m = Local(t);
        for (const Transform* p = t.parent(); p; p = p->parent()) m = Local(*p) * m;
        return m;
    }
    // The same map seen from a rigid frame at `origin` turned by `angle` radians.
    Affine2 SeenFrom(b2Vec2 origin, float angle) const {
        const float cs = std::cos(angle), sn = std::sin(angle);
        const float x = tx - origin.x, y = ty - origin.y;
        return {cs * a + sn * b,  -sn * a + cs * b, cs * c + sn * d,
                -sn * c + cs * d, cs * x + sn * y,  -sn * x + cs * y};
    }
    // Equal up to float noise (a body that turns re-derives the same frame with rounding errors).
    bool Near(const Affine2& o) const {
        auto close = [](float p, float q) { return std::fabs(p - q) <= 1e-5f * std::max(1.0f, std::fabs(p)); };
        return close(a, o.a) && close(b, o.b) && close(c, o.c) && close(d, o.d) && close(tx, o.tx) && close(ty, o.ty);
    }
};

// One convex piece of a collider in its body's space, with no skin (exact geometry).
using ShapePiece = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

inline const b2Shape& AsShape(const ShapePiece& piece) {
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, piece);
}

inline b2BodyType BodyTypeToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

struct ColliderRecord;

// A Box2D body with the colliders that move with it. A Rigidbody2D owns one while
// it is live; colliders without a live Rigidbody2D above them share an implicit
// static body per object.
struct BodyRecord {
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // nullptr: the implicit body of `owner`'s colliders
    GameObject* owner = nullptr;       // whose Transform the body follows
    std::vector<ColliderRecord*> colliders;
    // The owner's world pose when it was last pushed to or written back from the body.
    Vector2 position;
    float angleDeg = 0;
    // The body's pose at that moment.
    b2Vec2 bodyPosition{0, 0};
    float bodyAngle = 0;
    // The owner's world scale-and-turn part at the last sync; unchanged means owner colliders keep their frame.
    float ownerLinear[4] = {0, 0, 0, 0};
    bool massDirty = true;
    bool poseInvalid = false;  // the Transform holds a non-number; the body stays put
    int index = -1;            // in the world's list of bodies
};

// A live collider's part in the world: registered while the collider is live,
// attached to a body at the next sync.
struct ColliderRecord {
    Collider2D* collider = nullptr;
    BodyRecord* body = nullptr;  // nullptr until attached
    std::uint32_t id = 0;        // unique per registration; 0: slot free
    std::uint32_t slot = 0;
    bool attachPending = false;
    bool outlineDirty = true;  // the collider's settings changed
    bool piecesDirty = true;   // pieces must be rebuilt (outline or attachment changed)
    ColliderShape outline;
    Affine2 frame;  // collider object space -> body space, as the pieces were built
    std::vector<ShapePiece> pieces;
    std::vector<b2Fixture*> fixtures;  // solid colliders only
    b2AABB bounds{};
    bool hasBounds = false;  // attached, simulated and with at least one piece
};
