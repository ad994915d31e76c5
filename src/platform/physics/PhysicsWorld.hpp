#pragma once

// The scene's 2D physics on Box2D 2.4.
//
// Trigger contacts. Box2D never makes contacts between two kinematic (or static)
// bodies, and almost every trigger in play is moved by code: bullets, chickens,
// eggs, the ship. Two ways make those pairs fire:
//   (a) Box2D sensors, with every code-moved trigger body made dynamic (gravity 0,
//       sleeping disabled so that its sensor keeps seeing);
//   (b) our own uniform-grid broadphase over every live collider, with exact
//       shape tests (Box2D's GJK distance on our own zero-skin copies of the
//       shapes), while Box2D keeps only the solid fixtures and real bodies for
//       gravity, bounce and rest.
// Measured in bench/bench_physics.cpp (release build, 15-core 2.4 GHz machine;
// one 0.02 s step with code-moved triggers moved every step and 50 coins
// bouncing on a static floor; medians of 5 runs, under varying machine load
// the same ratio at up to 1.5x these times):
//                                                       500 triggers  1000 triggers
//   (a) Box2D sensors, bare Box2D with none of our work     0.96 ms       3.41 ms
//   (b) the whole PhysicsWorld with our grid                 0.30 ms       0.70 ms
//       (sync, step, write-back, trigger pairs, dispatch to components)
//   the same PhysicsWorld with the coins only                0.03 ms
// Both find the same touches (about 145 begin-contacts per step at 500; Box2D
// counts about 3 % more through the 0.01 skin it puts around polygons).
// We use (b). Besides being faster, it fires for every pair whatever the body
// types (kinematic, static or implicit on both sides), a sleeping body's trigger
// keeps working, and the overlap queries use the same exact shapes, so a
// collider 0.05 outside a query box is never returned (Box2D's fat AABBs report
// up to 0.1 units too far).
//
// Stepping. Simulate accumulates game time (so a time scale of 0 freezes
// physics) and runs fixed Time::fixedDeltaTime steps; at most kMaxStepsPerTick
// per call (0.16 s of game time: a tick is at most 1/3 s real, so only a time
// scale above 0.48 with a stalled tick reaches it), and time beyond that is
// dropped, so a stall slows physics down rather than making it spiral. Each step:
//   1. sync: colliders enabled since the last step are attached to their body
//      (the nearest live Rigidbody2D on their object or above, or the implicit
//      static body of their object); every body whose owner's Transform differs
//      from the pose last exchanged with it is moved there (kinematic, static and
//      implicit bodies each time code moves them, dynamic bodies when code moved
//      them since the last write-back; dynamic ones are woken, bodies touching a
//      moved non-dynamic one too); shapes are rebuilt when scale, angle relative
//      to the body or settings changed;
//   2. Box2D steps (8 velocity, 3 position iterations);
//   3. dynamic and kinematic bodies write position and z angle back to their Transform;
//   4. trigger overlaps are found (pairs with at least one trigger, on different
//      bodies, on layers that interact) and compared with the previous step's:
//      a pair that is new is a begin-contact; one that lasts fires nothing;
//   5. begin-contacts are dispatched: OnTriggerEnter2D on every live component of
//      both colliders' objects, each with the other collider. A contact whose
//      collider stopped being live during the dispatch (its object parked, the
//      collider disabled) is skipped from then on, for the rest of that object's
//      components and for the other side; Scene::Destroy takes effect at the end
//      of the tick, like everywhere else. Game code never runs inside a Box2D
//      callback.
// A collider that is disabled and enabled again counts as a new touch.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/math/Vector.hpp"

class b2World;
class Collider2D;
class Rigidbody2D;
class GameObject;
class PhysicsContactFilter;
struct BodyRecord;
struct ColliderRecord;

class PhysicsWorld {
public:
    static constexpr int kMaxStepsPerTick = 8;
    static constexpr int kAllLayers = -1;

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // Steps the world for `gameSeconds` of elapsed game time and dispatches trigger begin-contacts.
    void Simulate(float gameSeconds);
    // Brings bodies and shapes up to date with the Transforms and colliders changed by code (queries do this).
    void SyncTransforms();

    Vector2 gravity() const;
    // Wakes every body so that resting ones feel the change.
    void SetGravity(Vector2 gravity);

    // Layers 0..31. Colliders on ignoring layers neither collide nor make trigger contacts.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersInteract(int layerA, int layerB) const;

    // Every live, simulated collider (trigger or solid) whose shape overlaps the box
    // (size in world units, angle in degrees) or circle, on a layer in `layerMask`
    // (bit i = layer i), in the order the colliders became live. Exact, touching counts.
    void OverlapBox(Vector2 center, Vector2 size, float angleDeg, int layerMask, std::vector<Collider2D*>& out);
    void OverlapCircle(Vector2 center, float radius, int layerMask, std::vector<Collider2D*>& out);

    // Makes records for `colliders` live colliders and as many bodies at once, with
    // room for a simple shape each (records made before get that room too), and has
    // Box2D grow its storage for as many bodies, fixtures, pairs and contacts
    // (ReserveBox2D), so that play up to that many allocates nothing here (a
    // level calls it when it fills its pools).
    void Reserve(std::size_t colliders);

    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliderCount_; }
    std::int64_t stepCount() const { return stepCount_; }
    // Pairs of colliders the last trigger pass looked at closer (near each other,
    // on layers that meet, at least one a trigger); the grid keeps it near the
    // number of real touches, however many colliders share one place.
    std::size_t candidatePairs() const { return candidatePairs_; }

    // The nearest live Rigidbody2D on the collider's object or above it; nullptr if none.
    static Rigidbody2D* FindLiveRigidbody(const Collider2D& collider);

private:
    friend class Rigidbody2D;
    friend class Collider2D;

    struct CellEntry {
        std::uint64_t cell;
        std::uint32_t group;  // layer and trigger flag: the pairs of two groups meet or not as a whole
        std::uint32_t view;
    };
    struct ProxyView {
        float minX, minY, maxX, maxY;
        const BodyRecord* body;
        ColliderRecord* record;
        std::uint32_t id;
        int layer;
        std::uint32_t layerBit;  // 0 for a layer outside 0..31, which meets everything
        std::uint32_t meets;     // layer bits this one interacts with
        bool trigger;
        bool big;  // over too many cells: tested against every other view
    };
    struct FoundPair {
        std::uint64_t key;
        std::uint32_t viewA, viewB;  // viewA has the lower id
    };
    struct BeginContact {
        std::uint32_t slotA, idA, slotB, idB;
    };

    void AddRigidbody(Rigidbody2D& rb);
    void RemoveRigidbody(Rigidbody2D& rb);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);

    void Step();
    void AttachPending();
    void SyncBody(BodyRecord& body);
    void RebuildPieces(BodyRecord& body, ColliderRecord& record);
    void CreateFixtures(BodyRecord& body, ColliderRecord& record);
    void DestroyFixtures(ColliderRecord& record);
    void ApplyMass(BodyRecord& body);
    void WriteBack();
    void UpdateBounds();
    void FindTriggerBegins();
    static bool Meet(const ProxyView& a, const ProxyView& b);  // layers that interact
    void TestPair(const ProxyView& a, const ProxyView& b, std::uint32_t ia, std::uint32_t ib);
    // The pairs of one grid cell between the entries [a0, a1) and [b0, b1) (the same run: each pair once).
    void TestCellRuns(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1, std::int32_t cx, std::int32_t cy);
    void DispatchTriggerBegins();
    // Calls OnTriggerEnter2D on the live components of `self`'s object; false once the contact is no longer live.
    bool Deliver(std::uint32_t selfSlot, std::uint32_t selfId, std::uint32_t otherSlot, std::uint32_t otherId);
    ColliderRecord* LiveRecord(std::uint32_t slot, std::uint32_t id) const;
    template <class Shape>
    void Query(const Shape& shape, int layerMask, std::vector<Collider2D*>& out);

    BodyRecord& NewBody(GameObject& owner, Rigidbody2D* rigidbody);
    void ReleaseBody(BodyRecord& body);
    BodyRecord& ImplicitBodyFor(GameObject& owner);
    BodyRecord& ResolveBody(const Collider2D& collider);
    void Detach(ColliderRecord& record, bool destroyFixtures);

    std::unique_ptr<PhysicsContactFilter> filter_;
    std::unique_ptr<b2World> world_;
    double accumulator_ = 0;
    std::int64_t stepCount_ = 0;
    std::size_t candidatePairs_ = 0;
    std::uint32_t ignoreMatrix_[32] = {};  // bit j of row i: layers i and j ignore each other

    std::vector<BodyRecord*> bodies_;                    // live bodies, in no particular order
    std::vector<std::unique_ptr<BodyRecord>> bodyPool_;  // every record ever made
    std::vector<BodyRecord*> freeBodies_;
    // The implicit bodies, found by owner. A flat list: it is searched only when a
    // collider is attached, and unlike a hash map it allocates nothing once grown.
    std::vector<BodyRecord*> implicitBodies_;

    std::vector<std::unique_ptr<ColliderRecord>> slots_;  // by slot; records are reused
    std::vector<std::uint32_t> freeSlots_;
    std::vector<ColliderRecord*> pending_;  // registered, not yet attached (or to re-attach)
    std::size_t colliderCount_ = 0;
    std::uint32_t nextId_ = 1;

    // Scratch of the trigger pass, kept to avoid allocating every step.
    std::vector<ProxyView> views_;
    std::vector<CellEntry> cells_;
    std::vector<std::uint32_t> big_;
    std::vector<FoundPair> found_;
    std::vector<std::uint64_t> touching_;  // pair keys overlapping after the last step, sorted
    std::vector<std::uint64_t> nextTouching_;
    std::vector<BeginContact> begins_;
    std::vector<Collider2D*> scratchColliders_;
    std::vector<Vector2> scratchMapped_, scratchPoints_, scratchHull_;  // building convex pieces
    std::vector<std::pair<std::uint32_t, Collider2D*>> scratchHits_;    // a query's hits by registration
};
