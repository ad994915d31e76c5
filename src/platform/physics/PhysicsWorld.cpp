/*
 * Runs a Box2D world for solid colliders and finds trigger contacts by itself with a grid.
 * Registering a collider queues it; the next sync picks its body, maps its outline into body space
 * as pieces and, for solids, makes fixtures. A step syncs Transforms, steps Box2D, writes moved
 * bodies back, refreshes bounds and compares the overlapping pairs with those of the step before
 * to report new ones. Queries sync and refresh bounds too, so they see Transform changes made
 * since the last step. Slots and body records are pooled, and ids tell a live registration from a
 * reused slot.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/physics/Box2DReserve.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsRecords.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/physics/ShapeGeometry.hpp"

namespace {
// Grid cells of one world unit: a bullet covers one or two cells, a chicken up to four.
constexpr float kCellSize = 1.0f;
// Shapes over more cells than this (borders, bosses) are tested against every other shape instead.
constexpr std::int64_t kMaxCellsPerProxy = 16;
// Keeps the float-to-int cast in CellOf in range: coordinates beyond about a million units share
// the outermost cells.
constexpr float kCellLimit = static_cast<float>(1 << 20);
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Points closer than this are one point; Box2D refuses polygons with shorter edges.
constexpr float kWeld = b2_linearSlop;
// Circles smaller than this give no piece, so a collider scaled near 0 has no extent.
constexpr float kMinRadius = 0.5f * b2_linearSlop;
constexpr double kMinTwiceArea = 2e-6;  // Box2D refuses polygons with about no area

// Floor, not truncation, so that -0.5 falls in cell -1 instead of sharing cell 0 with 0.5.
std::int32_t CellOf(float v) {
    return static_cast<std::int32_t>(std::clamp(std::floor(v / kCellSize), -kCellLimit, kCellLimit));
}
// Both halves go through uint32 so that a negative y does not sign-extend into the x half: (-1, 2)
// gives 0xFFFFFFFF00000002. FindTriggerBegins takes the coordinates back out of the key.
std::uint64_t CellKey(std::int32_t x, std::int32_t y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}
// A layer outside 0..31 has no bit, since shifting by it would be undefined. Meet reads 0 as a
// layer that ignores nothing; InMask lets such a layer through only for mask -1.
std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
bool InMask(int layer, int mask) { return mask == -1 || (static_cast<std::uint32_t>(mask) & LayerBit(layer)) != 0; }
bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Tests piece against piece at the bodies' current transforms; one overlapping pair is enough.
// Both records must be attached to a body.
bool PiecesOverlap(const ColliderRecord& a, const ColliderRecord& b) {
    const b2Transform& xfA = a.body->body->GetTransform();
    const b2Transform& xfB = b.body->body->GetTransform();
    for (const ShapePiece& pa : a.pieces) {
        for (const ShapePiece& pb : b.pieces) {
            if (b2TestOverlap(&AsShape(pa), 0, &AsShape(pb), 0, xfA, xfB)) return true;
        }
    }
    return false;
}
}  // namespace

// Keeps solid fixtures on layers that ignore each other apart.
class PhysicsContactFilter : public b2ContactFilter {
public:
    explicit PhysicsContactFilter(const PhysicsWorld& world) : world_(world) {}
    // This replaces Box2D's default filter, so the category, mask and group fields of fixtures
    // play no part; the layer matrix decides.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const auto* ra = reinterpret_cast<const ColliderRecord*>(a->GetUserData().pointer);
        const auto* rb = reinterpret_cast<const ColliderRecord*>(b->GetUserData().pointer);
        // Fixtures without a record, such as those ReserveBox2D makes, collide with anything; its
        // clusters need that to form contacts.
        if (!ra || !rb || !ra->collider || !rb->collider) return true;
        return world_.LayersInteract(ra->collider->gameObject().layer, rb->collider->gameObject().layer);
    }

private:
    const PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<PhysicsContactFilter>(*this)), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    // Box2D keeps the filter as a raw pointer, so filter_ has to stay alive for as long as world_
    // is used.
    world_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (they never should) must not reach into it.
    for (auto& slot : slots_) {
        if (slot->id != 0 && slot->collider) slot->collider->record_ = nullptr;
    }
    for (BodyRecord* b : bodies_) {
        if (b->rigidbody) b->rigidbody->record_ = nullptr;
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Simulate(float gameSeconds) {
    // Written as a negation so that NaN is dropped along with 0 and negative times.
    if (!(gameSeconds > 0)) return;
    // Time short of a full step is carried over: with a step of 0.02 and two calls of 0.03, the
    // first runs one step, and the 0.01 left makes 0.04 for the second.
    accumulator_ += gameSeconds;
    const double step = Time::fixedDeltaTime;
    int steps = 0;
    // The tolerance lets a step run when rounding leaves the sum a hair below it.
    while (accumulator_ >= step - 1e-9) {
        if (steps == kMaxStepsPerTick) {
            accumulator_ = 0;  // drop the backlog: physics slows down instead of spiralling
            break;
        }
        accumulator_ -= step;
        Step();
        ++steps;
    }
}

// The order matters. Transforms go in before Box2D moves anything and come out after it; bounds
// come from the new poses, and contacts are found from those bounds. Dispatch is last because
// receivers may change colliders and bodies, which must not happen while the lists are being
// built.
void PhysicsWorld::Step() {
    SyncTransforms();
    world_->Step(Time::fixedDeltaTime, kVelocityIterations, kPositionIterations);
    ++stepCount_;
    WriteBack();
    UpdateBounds();
    FindTriggerBegins();
    DispatchTriggerBegins();
}

void PhysicsWorld::SyncTransforms() {
    // Comes first so that SyncBody finds new colliders in their body's list and builds their
    // pieces in the same pass.
    AttachPending();
    for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
}

// Settles which body each queued collider moves with. A collider that already has the right one
// keeps its pieces and fixtures.
void PhysicsWorld::AttachPending() {
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        ColliderRecord& r = *pending_[i];
        r.attachPending = false;
        BodyRecord& target = ResolveBody(*r.collider);
        if (r.body == &target) continue;
        // An implicit body left without colliders is released in here. It cannot be the target,
        // since the two were just found to differ.
        if (r.body) Detach(r, true);
        r.body = &target;
        target.colliders.push_back(&r);
        r.piecesDirty = true;
        target.massDirty = true;
    }
    pending_.clear();
}

// Pushes the owner's Transform into the body, rebuilds the pieces whose frame in body space
// changed, then sets the mass. Comparing with the pose last exchanged tells a move by code from a
// move by Box2D: WriteBack stores the pose it wrote, so simulated motion is not pushed back in.
void PhysicsWorld::SyncBody(BodyRecord& b) {
    const Transform& t = b.owner->transform();
    const Affine2 m = Affine2::World(t);
    const Vector2 pos{m.tx, m.ty};
    const float deg = t.rotationZ();
    const float previousDeg = b.angleDeg;
    const bool moved = pos.x != b.position.x || pos.y != b.position.y || deg != b.angleDeg;
    if (moved) {
        if (!Finite(pos) || !Finite(deg)) {
            // The flag keeps this to one log line instead of one per sync.
            if (!b.poseInvalid) {
                Debug::LogError("Physics: object '{}' has position ({}, {}) and angle {}; its body stays where it was",
                                b.owner->name, pos.x, pos.y, deg);
                b.poseInvalid = true;
            }
            // The pieces and the mass are left alone as well while the pose is not finite.
            return;
        }
        b.poseInvalid = false;
        const b2Vec2 p(pos.x, pos.y);
        const float rad = deg * Mathf::Deg2Rad;
        b.body->SetTransform(p, rad);
        if (b.body->GetType() == b2_dynamicBody) {
            b.body->SetAwake(true);
        } else if (b.body->GetFixtureList()) {
            // A solid moved by code pushes what it meets (a kinematic body must be awake for that), and
            // bodies resting on it must feel it. Trigger-only bodies have nothing in Box2D to wake.
            b.body->SetAwake(true);
            for (b2ContactEdge* e = b.body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
        }
        b.position = pos;
        b.angleDeg = deg;
        b.bodyPosition = p;
        b.bodyAngle = rad;
    }
    // The shape frame of a collider on the owner depends only on the owner's scale and turn.
    const bool ownerFrameSame = deg == previousDeg && m.a == b.ownerLinear[0] && m.b == b.ownerLinear[1] &&
                                m.c == b.ownerLinear[2] && m.d == b.ownerLinear[3];
    b.ownerLinear[0] = m.a;
    b.ownerLinear[1] = m.b;
    b.ownerLinear[2] = m.c;
    b.ownerLinear[3] = m.d;
    for (ColliderRecord* r : b.colliders) {
        const bool onOwner = &r->collider->gameObject() == b.owner;
        // An owner that moves without turning or scaling ends here: its pieces are in body space
        // and still hold.
        if (onOwner && ownerFrameSame && !r->piecesDirty && !r->outlineDirty) continue;
        // A collider on a child can move against the body while the owner stands still, so its
        // frame is worked out at every sync.
        const Affine2 mc = onOwner ? m : Affine2::World(r->collider->transform());
        const Affine2 frame = mc.SeenFrom({b.position.x, b.position.y}, b.angleDeg * Mathf::Deg2Rad);
        // A turning body changes the owner's matrix, so the frame is derived again, but it comes
        // out equal up to rounding. Near keeps that from rebuilding the fixtures at every step.
        if (r->piecesDirty || r->outlineDirty || !frame.Near(r->frame)) {
            r->frame = frame;
            RebuildPieces(b, *r);
        }
    }
    // After the loop, because RebuildPieces marks the mass dirty.
    if (b.massDirty) ApplyMass(b);
}

// Turns the outline into pieces in body space and, for a solid collider, into fixtures. Circles,
// parts and segments that are too small, degenerate or not finite are left out. That can leave no
// piece at all; such a collider gets no bounds and so meets nothing.
void PhysicsWorld::RebuildPieces(BodyRecord& b, ColliderRecord& r) {
    // The outline is in the object's own space, so a change of scale or angle alone reuses the
    // stored one.
    if (r.outlineDirty) {
        r.outline.Clear();
        r.collider->BuildOutline(r.outline);
        r.outlineDirty = false;
    }
    r.pieces.clear();
    const Affine2& f = r.frame;
    // A Box2D circle cannot become an ellipse, so the longer of the two mapped axes sets the
    // radius: scale (2, 3) turns radius 0.5 into 1.5.
    const float scale = std::max(std::hypot(f.a, f.b), std::hypot(f.c, f.d));
    for (const ColliderShape::Circle& c : r.outline.circles) {
        const float radius = c.radius * scale;
        const b2Vec2 center = f.Apply(c.center);
        // The negated comparison drops a NaN radius too.
        if (!(radius >= kMinRadius) || !Finite(radius) || !center.IsValid()) continue;
        b2CircleShape s;
        s.m_radius = radius;
        s.m_p = center;
        r.pieces.emplace_back(s);
    }
    std::vector<Vector2>& mapped = scratchMapped_;
    std::vector<Vector2>& hull = scratchHull_;
    for (const auto& part : r.outline.convexParts()) {
        mapped.clear();
        for (Vector2 p : part) {
            const b2Vec2 q = f.Apply(p);
            mapped.push_back({q.x, q.y});
        }
        // A negative scale can reverse the winding and a small one brings points together, so the
        // mapped part is hulled anew instead of being handed on as it is.
        ShapeGeometry::ConvexHull(mapped, kWeld, scratchPoints_, hull);
        // The upper limit also protects the fixed array below.
        if (hull.size() < 3 || hull.size() > static_cast<std::size_t>(b2_maxPolygonVertices) ||
            ShapeGeometry::TwiceSignedArea(hull) < kMinTwiceArea) {
            continue;
        }
        b2Vec2 points[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < hull.size(); ++i) points[i].Set(hull[i].x, hull[i].y);
        b2PolygonShape s;
        s.Set(points, static_cast<int32>(hull.size()));
        s.m_radius = 0;
        r.pieces.emplace_back(s);
    }
    // Starting at 1 gives n - 1 segments at most, and none for an empty or single-point polyline.
    for (std::size_t i = 1; i < r.outline.polyline.size(); ++i) {
        const b2Vec2 p = f.Apply(r.outline.polyline[i - 1]), q = f.Apply(r.outline.polyline[i]);
        if (!p.IsValid() || !q.IsValid() || (q - p).Length() < kWeld) continue;
        b2EdgeShape s;
        s.SetTwoSided(p, q);
        s.m_radius = 0;
        r.pieces.emplace_back(s);
    }
    // Old fixtures go whatever the collider is now: one that has turned from solid into trigger
    // ends up with none.
    DestroyFixtures(r);
    if (!r.collider->isTrigger()) CreateFixtures(b, r);
    r.piecesDirty = false;
    b.massDirty = true;
}

void PhysicsWorld::CreateFixtures(BodyRecord& b, ColliderRecord& r) {
    const PhysicsMaterial2D& material = r.collider->sharedMaterial();
    for (const ShapePiece& piece : r.pieces) {
        // Box2D keeps polygons and edges a little apart with a skin; queries and triggers use none.
        ShapePiece skinned = piece;
        if (auto* polygon = std::get_if<b2PolygonShape>(&skinned)) polygon->m_radius = b2_polygonRadius;
        if (auto* edge = std::get_if<b2EdgeShape>(&skinned)) edge->m_radius = b2_polygonRadius;
        b2FixtureDef def;
        // CreateFixture clones the shape, so pointing at a local copy is enough.
        def.shape = &AsShape(skinned);
        def.density = 0;  // the mass is set by ApplyMass
        def.friction = material.friction;
        def.restitution = material.bounciness;
        // The contact filter reads the record back through this pointer, so the fixture must be
        // gone before the record serves another collider.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&r);
        r.fixtures.push_back(b.body->CreateFixture(&def));
    }
}

// Needs the body still alive if there is one. Without a body there is nothing to destroy, and the
// pointers are just dropped.
void PhysicsWorld::DestroyFixtures(ColliderRecord& r) {
    if (r.body) {
        for (b2Fixture* f : r.fixtures) r.body->body->DestroyFixture(f);  // resets the mass
        if (!r.fixtures.empty()) r.body->massDirty = true;
    }
    r.fixtures.clear();
}

// Works out mass, centre and inertia by hand, since solid fixtures have density 0 and triggers
// have no fixture at all. Implicit, static and kinematic bodies need no mass; for them clearing
// the flag is all that happens.
void PhysicsWorld::ApplyMass(BodyRecord& b) {
    b.massDirty = false;
    if (!b.rigidbody || b.body->GetType() != b2_dynamicBody) return;
    // Every collider, triggers included, spreads the mass with density 1; the total is the body's mass setting.
    double m = 0, mx = 0, my = 0, inertia = 0;
    for (const ColliderRecord* r : b.colliders) {
        for (const ShapePiece& piece : r->pieces) {
            // Edges have no area and so add no mass.
            if (std::holds_alternative<b2EdgeShape>(piece)) continue;
            b2MassData md;
            AsShape(piece).ComputeMass(&md, 1.0f);
            m += md.mass;
            mx += md.mass * md.center.x;
            my += md.mass * md.center.y;
            // ComputeMass gives the inertia about the body's origin, not the piece's centre, so
            // the values can simply be summed.
            inertia += md.I;
        }
    }
    const double mass = b.rigidbody->settings_.mass;
    // A disc's inertia is mass * r * r / 2, and 0.5 * 0.5 / 2 = 0.125.
    double cx = 0, cy = 0, centreInertia = mass * 0.125;  // no area: a disc of radius 0.5
    if (m > 1e-9) {
        cx = mx / m;
        cy = my / m;
        // Parallel axis theorem: taking off m·|c|² moves the inertia from the origin to the common
        // centre, and mass / m scales it from density 1 to the mass setting. A 1 x 1 box centred
        // on (2, 0) has m = 1 and inertia 4.1667; less 4 that is 0.1667, and a mass of 3 makes it
        // 0.5.
        centreInertia = (inertia - m * (cx * cx + cy * cy)) * (mass / m);
    }
    const double arm2 = cx * cx + cy * cy;
    // Box2D needs the inertia about the centre to stay clearly positive after it subtracts m·|c|².
    centreInertia = std::max({centreInertia, mass * 1e-4, mass * arm2 * 1e-4});
    b2MassData out;
    out.mass = static_cast<float>(mass);
    out.center.Set(static_cast<float>(cx), static_cast<float>(cy));
    // SetMassData wants the inertia about the body's origin, so the shift goes back on: for the
    // box above, 0.5 + 3 * 4 = 12.5.
    out.I = static_cast<float>(centreInertia + mass * arm2);
    b.body->SetMassData(&out);
}

// Copies the poses that Box2D changed into the owners' Transforms. Implicit and static bodies are
// skipped because they follow their Transform, and a body with an invalid pose because its old
// position would overwrite the Transform.
void PhysicsWorld::WriteBack() {
    for (BodyRecord* b : bodies_) {
        if (!b->rigidbody || b->poseInvalid || b->body->GetType() == b2_staticBody || !b->body->IsEnabled()) continue;
        const b2Vec2 p = b->body->GetPosition();
        const float angle = b->body->GetAngle();
        const bool turned = angle != b->bodyAngle;
        // An exact comparison, so a body at rest costs next to nothing and its Transform gathers
        // no rounding errors from needless round trips.
        if (p.x == b->bodyPosition.x && p.y == b->bodyPosition.y && !turned) continue;
        Transform& t = b->owner->transform();
        t.SetPosition({p.x, p.y, t.position().z});
        // Adds the difference in world angle to the local angle, which keeps the parent's turn out
        // of it. With the parent at 30 degrees, a local angle of 10 and the body now at 50, this
        // adds 50 - 40 and the local angle becomes 20.
        if (turned) t.localEulerAngles.z += angle * Mathf::Rad2Deg - t.rotationZ();
        // Read back from the Transform instead of taken from p: rounding along the parent chain
        // may give slightly different numbers, and the next SyncBody compares with exactly this
        // calculation.
        const Affine2 m = Affine2::World(t);
        b->position = {m.tx, m.ty};
        b->angleDeg = t.rotationZ();
        b->bodyPosition = p;
        b->bodyAngle = angle;
    }
}

// Boxes are taken from the pieces, without skin. hasBounds stays false for free slots and for
// colliders that are unattached, without pieces or on a disabled body, which keeps them out of
// trigger search and queries.
void PhysicsWorld::UpdateBounds() {
    for (auto& slot : slots_) {
        ColliderRecord& r = *slot;
        r.hasBounds = false;
        if (r.id == 0 || !r.body || r.pieces.empty() || !r.body->body->IsEnabled()) continue;
        const b2Transform& xf = r.body->body->GetTransform();
        AsShape(r.pieces[0]).ComputeAABB(&r.bounds, xf, 0);
        for (std::size_t i = 1; i < r.pieces.size(); ++i) {
            b2AABB box;
            AsShape(r.pieces[i]).ComputeAABB(&box, xf, 0);
            r.bounds.Combine(box);
        }
        r.hasBounds = true;
    }
}

// ---------------------------------------------------------------- trigger contacts

bool PhysicsWorld::Meet(const ProxyView& a, const ProxyView& b) {
    // A side without a layer bit meets everything. IgnoreLayerCollision writes both rows of the
    // matrix, so the two halves agree for ordinary layers.
    return (!a.layerBit || (b.meets & a.layerBit)) && (!b.layerBit || (a.meets & b.layerBit));
}

// Collects the overlapping pairs with at least one trigger and queues those that did not overlap
// in the step before. Shapes of ordinary size are entered in grid cells and tested cell by cell;
// big ones are tested against all views. Only exact overlaps reach found_, and its sorted keys
// make the result independent of the order in which the grid gave them.
void PhysicsWorld::FindTriggerBegins() {
    candidatePairs_ = 0;
    views_.clear();
    cells_.clear();
    big_.clear();
    found_.clear();
    bool anyTrigger = false;
    for (auto& slot : slots_) {
        ColliderRecord& r = *slot;
        if (r.id == 0 || !r.hasBounds) continue;
        const bool trigger = r.collider->isTrigger();
        anyTrigger = anyTrigger || trigger;
        const int layer = r.collider->gameObject().layer;
        const std::uint32_t bit = LayerBit(layer);
        views_.push_back({r.bounds.lowerBound.x, r.bounds.lowerBound.y, r.bounds.upperBound.x, r.bounds.upperBound.y,
                          r.body, &r, r.id, layer, bit, bit ? ~ignoreMatrix_[layer] : ~0u, trigger, false});
    }
    // Without a trigger the search is skipped, but the code after it still runs on the empty
    // found_ and so clears touching_.
    if (anyTrigger) {
        for (std::uint32_t i = 0; i < views_.size(); ++i) {
            ProxyView& v = views_[i];
            const std::int32_t x0 = CellOf(v.minX), x1 = CellOf(v.maxX), y0 = CellOf(v.minY), y1 = CellOf(v.maxY);
            const std::int64_t count =
                (static_cast<std::int64_t>(x1) - x0 + 1) * (static_cast<std::int64_t>(y1) - y0 + 1);
            if (count > kMaxCellsPerProxy) {
                v.big = true;
                big_.push_back(i);
                continue;
            }
            // Colliders of one layer (all layers outside 0..31 behave alike) and trigger flag form a group.
            const std::uint32_t group =
                (v.layerBit ? static_cast<std::uint32_t>(v.layer) : 32u) * 2u + (v.trigger ? 1u : 0u);
            // One entry per covered cell: a box from (0.4, 0.2) to (1.3, 0.9) covers x cells 0 and
            // 1 and y cell 0, so it gets two.
            for (std::int32_t x = x0; x <= x1; ++x) {
                for (std::int32_t y = y0; y <= y1; ++y) cells_.push_back({CellKey(x, y), group, i});
            }
        }
        // The loops below rely on this order: entries of one cell, and of one group within it,
        // become consecutive runs.
        std::sort(cells_.begin(), cells_.end(), [](const CellEntry& a, const CellEntry& b) {
            if (a.cell != b.cell) return a.cell < b.cell;
            return a.group < b.group || (a.group == b.group && a.view < b.view);
        });
        // In each cell, the runs of one group are paired run by run: two groups
        // that never meet (ignoring layers, or two solid groups) cost nothing
        // however many colliders they hold (a swarm of enemies in one place).
        for (std::size_t s = 0; s < cells_.size();) {
            std::size_t e = s + 1;
            while (e < cells_.size() && cells_[e].cell == cells_[s].cell) ++e;
            // The casts through uint32 and int32 restore negative coordinates.
            const auto cx = static_cast<std::int32_t>(static_cast<std::uint32_t>(cells_[s].cell >> 32));
            const auto cy = static_cast<std::int32_t>(static_cast<std::uint32_t>(cells_[s].cell));
            for (std::size_t a0 = s; a0 < e;) {
                std::size_t a1 = a0 + 1;
                while (a1 < e && cells_[a1].group == cells_[a0].group) ++a1;
                // The first entry can stand for its whole run, because the group fixes all that is
                // asked here: the trigger flag and how the layer meets others.
                const ProxyView& ga = views_[cells_[a0].view];
                // Starting at a0 instead of s pairs two groups once, and also pairs a group with
                // itself.
                for (std::size_t b0 = a0; b0 < e;) {
                    std::size_t b1 = b0 + 1;
                    while (b1 < e && cells_[b1].group == cells_[b0].group) ++b1;
                    const ProxyView& gb = views_[cells_[b0].view];
                    if ((ga.trigger || gb.trigger) && Meet(ga, gb)) TestCellRuns(a0, a1, b0, b1, cx, cy);
                    b0 = b1;
                }
                a0 = a1;
            }
            s = e;
        }
        // Big shapes have no cell entries, so they are compared with each view here, small ones
        // included.
        for (std::uint32_t ib : big_) {
            const ProxyView& b = views_[ib];
            for (std::uint32_t ia = 0; ia < views_.size(); ++ia) {
                const ProxyView& a = views_[ia];
                if (ia == ib || (a.big && ia < ib)) continue;  // a pair of big shapes once
                if ((!a.trigger && !b.trigger) || a.body == b.body || !Meet(a, b)) continue;
                if (a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY) continue;
                ++candidatePairs_;
                TestPair(a, b, ia, ib);
            }
        }
    }

    // unique removes only neighbouring duplicates, and the merge below needs rising keys. The
    // order also makes contacts go out by registration id.
    std::sort(found_.begin(), found_.end(), [](const FoundPair& a, const FoundPair& b) { return a.key < b.key; });
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const FoundPair& a, const FoundPair& b) { return a.key == b.key; }),
                 found_.end());
    nextTouching_.clear();
    std::size_t old = 0;
    // Both lists are sorted, so one pass with a single moving index finds the new keys. With
    // touching_ {5, 9} and found_ {5, 7}, 5 is skipped, 7 goes to begins_, and touching_ becomes
    // {5, 7}.
    for (const FoundPair& f : found_) {
        nextTouching_.push_back(f.key);
        while (old < touching_.size() && touching_[old] < f.key) ++old;
        if (old < touching_.size() && touching_[old] == f.key) continue;  // still touching: no new contact
        const ProxyView& a = views_[f.viewA];
        const ProxyView& b = views_[f.viewB];
        // Slot and id instead of pointers: a record may be freed and reused before its contact is
        // delivered, and then the id no longer matches.
        begins_.push_back({a.record->slot, a.id, b.record->slot, b.id});
    }
    // A pair that is missing now counts as parted and is reported again when it next overlaps.
    touching_.swap(nextTouching_);
}

// Tests the entries of run [a0, a1) against those of [b0, b1), all in cell (cx, cy). If both are
// the same run, j starts after i, so no pair is taken twice and no view meets itself.
void PhysicsWorld::TestCellRuns(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1, std::int32_t cx,
                                std::int32_t cy) {
    const bool sameRun = a0 == b0;
    for (std::size_t i = a0; i < a1; ++i) {
        const ProxyView& a = views_[cells_[i].view];
        for (std::size_t j = sameRun ? i + 1 : b0; j < b1; ++j) {
            const ProxyView& b = views_[cells_[j].view];
            if (a.body == b.body) continue;
            // Must come before the corner test, which makes sense only for boxes that overlap:
            // then the corner's cell holds both of them. With x ranges 0.2 to 1.6 and 0.5 to 1.8
            // the pair shares x cells 0 and 1, and the larger minimum, 0.5, picks cell 0.
            if (a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY) continue;
            // A pair sharing several cells is tested only in the cell holding the corner of their overlap.
            if (CellOf(std::max(a.minX, b.minX)) != cx || CellOf(std::max(a.minY, b.minY)) != cy) continue;
            ++candidatePairs_;
            TestPair(a, b, cells_[i].view, cells_[j].view);
        }
    }
}

// The smaller id goes in the high half, so a pair has the same key whichever side came first: ids
// 7 and 3 give (3 << 32) | 7. The view indices are swapped to match.
void PhysicsWorld::TestPair(const ProxyView& a, const ProxyView& b, std::uint32_t ia, std::uint32_t ib) {
    if (!PiecesOverlap(*a.record, *b.record)) return;
    const bool aFirst = a.id < b.id;
    const std::uint32_t lo = aFirst ? a.id : b.id, hi = aFirst ? b.id : a.id;
    found_.push_back({(static_cast<std::uint64_t>(lo) << 32) | hi, aFirst ? ia : ib, aFirst ? ib : ia});
}

void PhysicsWorld::DispatchTriggerBegins() {
    if (begins_.empty()) return;
    // Receivers may enable colliders, run queries or park objects: work on our own copy of the list.
    std::vector<BeginContact> contacts;
    contacts.swap(begins_);
    for (const BeginContact& k : contacts) {
        // An earlier receiver may have disabled or removed either collider.
        if (!LiveRecord(k.slotA, k.idA) || !LiveRecord(k.slotB, k.idB)) continue;
        // If the first side's receivers end either collider, the second side is not told.
        if (!Deliver(k.slotA, k.idA, k.slotB, k.idB)) continue;
        Deliver(k.slotB, k.idB, k.slotA, k.idA);
    }
    contacts.clear();
    // Skipped if begins_ was filled in the meantime, so that no queued contact is lost.
    if (begins_.empty()) begins_.swap(contacts);  // keep the capacity
}

// Tells one collider's object about the other; false once either of them is no longer live.
bool PhysicsWorld::Deliver(std::uint32_t selfSlot, std::uint32_t selfId, std::uint32_t otherSlot,
                           std::uint32_t otherId) {
    ColliderRecord* self = LiveRecord(selfSlot, selfId);
    ColliderRecord* other = LiveRecord(otherSlot, otherId);
    if (!self || !other) return false;
    GameObject& object = self->collider->gameObject();
    Collider2D& otherCollider = *other->collider;
    // Index loop: a receiver may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        c->OnTriggerEnter2D(otherCollider);
        // Checked before the loop touches the object again, since the receiver may have ended it.
        if (!LiveRecord(selfSlot, selfId) || !LiveRecord(otherSlot, otherId)) return false;
    }
    return true;
}

// Turns a slot and id back into a record. Null when the slot was freed or given to another
// collider since, or when the collider is no longer active and enabled.
ColliderRecord* PhysicsWorld::LiveRecord(std::uint32_t slot, std::uint32_t id) const {
    if (slot >= slots_.size()) return nullptr;
    ColliderRecord* r = slots_[slot].get();
    if (r->id != id || !r->collider || !r->collider->isActiveAndEnabled()) return nullptr;
    return r;
}

// ---------------------------------------------------------------- queries

template <class Shape>
void PhysicsWorld::Query(const Shape& shape, int layerMask, std::vector<Collider2D*>& out) {
    // Transforms may have changed since the last step. The price is a sync of all bodies for each
    // query.
    SyncTransforms();
    UpdateBounds();
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    std::vector<std::pair<std::uint32_t, Collider2D*>>& hits = scratchHits_;
    hits.clear();
    for (auto& slot : slots_) {
        const ColliderRecord& r = *slot;
        if (r.id == 0 || !r.hasBounds || !b2TestOverlap(box, r.bounds)) continue;
        if (!InMask(r.collider->gameObject().layer, layerMask)) continue;
        const b2Transform& xf = r.body->body->GetTransform();
        for (const ShapePiece& piece : r.pieces) {
            if (b2TestOverlap(&shape, 0, &AsShape(piece), 0, identity, xf)) {
                hits.emplace_back(r.id, r.collider);
                // A collider with several pieces must be listed once.
                break;
            }
        }
    }
    // Ids rise with each registration until the counter wraps, so this is the order in which the
    // colliders became live, whatever slots they got.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& h : hits) out.push_back(h.second);
}

void PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angleDeg, int layerMask,
                              std::vector<Collider2D*>& out) {
    // Cleared before the check, so that a refused query leaves no old hits behind.
    out.clear();
    if (!Finite(center) || !Finite(size) || !Finite(angleDeg)) {
        Debug::LogError("Physics2D.OverlapBoxAll: centre ({}, {}), size ({}, {}) or angle {} is not a number; no hits",
                        center.x, center.y, size.x, size.y, angleDeg);
        return;
    }
    b2PolygonShape box;
    // SetAsBox takes half extents, and fabs makes a negative size count like a positive one: (2,
    // -4) gives 1 and 2.
    box.SetAsBox(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, {center.x, center.y}, angleDeg * Mathf::Deg2Rad);
    box.m_radius = 0;
    Query(box, layerMask, out);
}

void PhysicsWorld::OverlapCircle(Vector2 center, float radius, int layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    // Radius 0 is accepted and asks about a single point.
    if (!Finite(center) || !(radius >= 0) || !Finite(radius)) {
        Debug::LogError("Physics2D.OverlapCircleAll: centre ({}, {}) or radius {} is not valid; no hits", center.x,
                        center.y, radius);
        return;
    }
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
    Query(circle, layerMask, out);
}

// ---------------------------------------------------------------- settings

Vector2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    if (!Finite(gravity)) {
        Debug::LogError("Physics2D.gravity: ({}, {}) is not a number; unchanged", gravity.x, gravity.y);
        return;
    }
    world_->SetGravity({gravity.x, gravity.y});
    // A sleeping body would not feel the new gravity until something woke it.
    for (BodyRecord* b : bodies_) b->body->SetAwake(true);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        Debug::LogError("Physics2D.IgnoreLayerCollision: layers {} and {} must be 0 to 31; unchanged", layerA, layerB);
        return;
    }
    if (ignore) {
        // Both rows are written to keep the matrix symmetric; LayersInteract reads only one of
        // them.
        ignoreMatrix_[layerA] |= 1u << layerB;
        ignoreMatrix_[layerB] |= 1u << layerA;
    } else {
        ignoreMatrix_[layerA] &= ~(1u << layerB);
        ignoreMatrix_[layerB] &= ~(1u << layerA);
    }
    // Box2D does not ask the filter again about existing contacts by itself. Refilter flags them
    // and lets pairs refused earlier form anew. Triggers need nothing here, since their search
    // reads the matrix at each step.
    for (BodyRecord* b : bodies_) {
        for (b2Fixture* f = b->body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersInteract(layerA, layerB); }

bool PhysicsWorld::LayersInteract(int layerA, int layerB) const {
    // Such layers have no row in the matrix; the test also keeps the index and the shift in range.
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return true;
    return (ignoreMatrix_[layerA] & (1u << layerB)) == 0;
}

// ---------------------------------------------------------------- registration

Rigidbody2D* PhysicsWorld::FindLiveRigidbody(const Collider2D& collider) {
    // Starts at the collider's own object and climbs, so the nearest one wins.
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
            // record_ is set only while the rigidbody is registered, so others are passed over and
            // the search goes on above them.
            if (rb && rb->record_) return rb;
        }
    }
    return nullptr;
}

BodyRecord& PhysicsWorld::ResolveBody(const Collider2D& collider) {
    if (Rigidbody2D* rb = FindLiveRigidbody(collider)) return *rb->record_;
    return ImplicitBodyFor(collider.gameObject());
}

// Colliders on one object share the body found or made here; Detach releases it when the last of
// them leaves.
BodyRecord& PhysicsWorld::ImplicitBodyFor(GameObject& owner) {
    for (BodyRecord* b : implicitBodies_) {
        if (b->owner == &owner) return *b;
    }
    BodyRecord& b = NewBody(owner, nullptr);
    implicitBodies_.push_back(&b);
    return b;
}

// Takes a record from the free list if there is one and gives it a Box2D body at the owner's
// current pose. A null rigidbody makes it an implicit static body.
BodyRecord& PhysicsWorld::NewBody(GameObject& owner, Rigidbody2D* rigidbody) {
    BodyRecord* b;
    if (!freeBodies_.empty()) {
        b = freeBodies_.back();
        freeBodies_.pop_back();
        // A fresh record that keeps the storage of its collider list.
        std::vector<ColliderRecord*> colliders = std::move(b->colliders);
        colliders.clear();
        *b = BodyRecord{};
        b->colliders = std::move(colliders);
    } else {
        bodyPool_.push_back(std::make_unique<BodyRecord>());
        b = bodyPool_.back().get();
    }
    b->owner = &owner;
    b->rigidbody = rigidbody;
    const Transform& t = owner.transform();
    const Affine2 m = Affine2::World(t);
    b2BodyDef def;
    b->position = {m.tx, m.ty};
    b->angleDeg = t.rotationZ();
    if (Finite(b->position) && Finite(b->angleDeg)) {
        def.position.Set(m.tx, m.ty);
        def.angle = b->angleDeg * Mathf::Deg2Rad;
    } else {
        Debug::LogError("Physics: object '{}' has position ({}, {}) and angle {}; its body starts at the origin",
                        owner.name, m.tx, m.ty, b->angleDeg);
        b->poseInvalid = true;
    }
    if (rigidbody) {
        const Rigidbody2D::Settings& s = rigidbody->settings_;
        def.type = BodyTypeToBox2D(s.type);
        def.linearVelocity.Set(s.velocity.x, s.velocity.y);
        def.angularVelocity = s.angularVelocity * Mathf::Deg2Rad;
        def.linearDamping = s.drag;
        def.angularDamping = s.angularDrag;
        def.allowSleep = s.sleepingAllowed;
        def.fixedRotation = s.freezeRotation;
        def.enabled = s.simulated;
        def.gravityScale = s.gravityScale;
    } else {
        def.type = b2_staticBody;
    }
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(b);
    b->body = world_->CreateBody(&def);
    // Stored as given to Box2D, so that WriteBack sees no change until the body really moves.
    b->bodyPosition = def.position;
    b->bodyAngle = def.angle;
    b->massDirty = true;
    // Lets ReleaseBody take the record out of bodies_ without a search.
    b->index = static_cast<int>(bodies_.size());
    bodies_.push_back(b);
    return *b;
}

// Expects the colliders to be detached already: the fixtures die with the Box2D body, and a record
// still holding pointers to them would be left with dangling ones.
void PhysicsWorld::ReleaseBody(BodyRecord& b) {
    if (b.body) world_->DestroyBody(b.body);  // with its fixtures
    b.body = nullptr;
    if (!b.rigidbody) {
        auto it = std::find(implicitBodies_.begin(), implicitBodies_.end(), &b);
        if (it != implicitBodies_.end()) {
            *it = implicitBodies_.back();
            implicitBodies_.pop_back();
        }
    }
    // Fills the gap with the last body: releasing index 1 of 4 moves the body at index 3 to 1. If
    // b is the last one, it is written over itself and then popped, so b.index is reset only
    // afterwards.
    BodyRecord* last = bodies_.back();
    bodies_[static_cast<std::size_t>(b.index)] = last;
    last->index = b.index;
    bodies_.pop_back();
    b.colliders.clear();
    b.index = -1;
    // bodyPool_ still owns the record; the free list just points at it.
    freeBodies_.push_back(&b);
}

// Takes a collider off its body. With destroyFixtures false the fixture pointers are only
// forgotten, which is right when the caller destroys the whole body next.
void PhysicsWorld::Detach(ColliderRecord& r, bool destroyFixtures) {
    BodyRecord* b = r.body;
    if (!b) return;
    if (destroyFixtures) {
        DestroyFixtures(r);
    } else {
        r.fixtures.clear();
    }
    b->colliders.erase(std::find(b->colliders.begin(), b->colliders.end(), &r));
    b->massDirty = true;
    r.body = nullptr;
    r.piecesDirty = true;
    r.hasBounds = false;
    // Has to be last: afterwards the body record is on the free list and may be handed out again.
    if (!b->rigidbody && b->colliders.empty()) ReleaseBody(*b);
}

namespace {
// Room for a simple shape (a circle or a convex part, two pieces) in a record, so that
// the first collider it serves allocates nothing; what the record holds is kept.
void MakeRoom(ColliderRecord& r) {
    r.outline.Reserve(1, 1);
    r.pieces.reserve(2);
    r.fixtures.reserve(2);
}
}  // namespace

// Grows pools, lists and Box2D's storage up front to spare allocations during play. A count no
// higher than the present number of slots only tops up the existing records.
void PhysicsWorld::Reserve(std::size_t colliders) {
    // Records made before this call (colliders live while the scene was built) get the same room.
    for (auto& slot : slots_) MakeRoom(*slot);
    for (auto& body : bodyPool_) body->colliders.reserve(2);
    if (colliders <= slots_.size()) return;
    const std::size_t more = colliders - slots_.size();
    slots_.reserve(colliders);
    freeSlots_.reserve(colliders);
    pending_.reserve(colliders);
    // Freed slots are taken from the back: the new ones go in highest first.
    const std::size_t first = slots_.size();
    for (std::size_t i = 0; i < more; ++i) {
        auto r = std::make_unique<ColliderRecord>();
        r->slot = static_cast<std::uint32_t>(first + i);
        MakeRoom(*r);
        slots_.push_back(std::move(r));
    }
    // With 2 slots present and 3 added, this pushes 4, 3, 2, and AddCollider takes 2 first.
    for (std::size_t i = 0; i < more; ++i) freeSlots_.push_back(static_cast<std::uint32_t>(slots_.size() - 1 - i));
    bodies_.reserve(colliders);
    bodyPool_.reserve(colliders);
    freeBodies_.reserve(colliders);
    implicitBodies_.reserve(colliders);
    // One body per collider covers the case where each sits on an object of its own without a
    // rigidbody.
    while (bodyPool_.size() < colliders) {
        bodyPool_.push_back(std::make_unique<BodyRecord>());
        bodyPool_.back()->colliders.reserve(2);
        freeBodies_.push_back(bodyPool_.back().get());
    }
    ReserveBox2D(*world_, colliders);
    views_.reserve(colliders);
    // A shape no wider or taller than a cell covers at most 2 x 2 of them.
    cells_.reserve(colliders * 4);
    found_.reserve(colliders);
    scratchHits_.reserve(colliders);
    scratchColliders_.reserve(colliders);
    touching_.reserve(colliders);
    nextTouching_.reserve(colliders);
    begins_.reserve(colliders);
}

// Registers a collider; a second call does nothing. The body and fixtures wait for AttachPending,
// so a collider and the rigidbody above it may be enabled in either order.
void PhysicsWorld::AddCollider(Collider2D& collider) {
    if (collider.record_) return;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<ColliderRecord>());
    }
    ColliderRecord& r = *slots_[slot];
    r.collider = &collider;
    r.body = nullptr;
    // A new id makes contacts noted for the slot's former collider stale. 0 marks a free slot, so
    // the counter skips it when it wraps.
    r.id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    r.slot = slot;
    r.attachPending = true;
    // A reused record still holds the outline of its former collider.
    r.outlineDirty = true;
    r.piecesDirty = true;
    r.pieces.clear();
    r.fixtures.clear();
    r.hasBounds = false;
    collider.record_ = &r;
    pending_.push_back(&r);
    ++colliderCount_;
}

// Undoes AddCollider. Pairs with the old id may stay in touching_ until the next search, but the
// collider gets a new id when it returns, so an overlap then counts as a new contact.
void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    ColliderRecord* r = collider.record_;
    if (!r) return;
    if (r->body) Detach(*r, true);
    // Otherwise AttachPending would follow a record whose collider is null.
    if (r->attachPending) pending_.erase(std::find(pending_.begin(), pending_.end(), r));
    r->attachPending = false;
    r->id = 0;
    r->collider = nullptr;
    r->pieces.clear();
    freeSlots_.push_back(r->slot);
    collider.record_ = nullptr;
    --colliderCount_;
}

void PhysicsWorld::AddRigidbody(Rigidbody2D& rb) {
    if (rb.record_) return;
    BodyRecord& b = NewBody(rb.gameObject(), &rb);
    rb.record_ = &b;
    // Live colliders on this object and below may move with this body now.
    scratchColliders_.clear();
    rb.gameObject().GetComponentsInChildren(scratchColliders_);
    for (Collider2D* c : scratchColliders_) {
        // The flag keeps a collider from being queued twice, as RemoveCollider erases a single
        // entry. Queuing decides nothing yet: a collider with a nearer live rigidbody keeps that
        // one.
        if (c->record_ && !c->record_->attachPending) {
            c->record_->attachPending = true;
            pending_.push_back(c->record_);
        }
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rb) {
    BodyRecord* b = rb.record_;
    if (!b) return;
    // Called while the body still exists; ReleaseBody below destroys it.
    rb.KeepVelocities();
    // Its colliders find another body at the next sync, unless they go too.
    while (!b->colliders.empty()) {
        ColliderRecord* r = b->colliders.back();
        // The fixtures go with the body in ReleaseBody. Detach shortens the list, which ends the
        // loop, and does not release the body itself because it has a rigidbody.
        Detach(*r, false);
        if (!r->attachPending) {
            r->attachPending = true;
            pending_.push_back(r);
        }
    }
    // From here on FindLiveRigidbody passes over this rigidbody, so the queued colliders go to one
    // further up or to an implicit body.
    rb.record_ = nullptr;
    ReleaseBody(*b);
}
