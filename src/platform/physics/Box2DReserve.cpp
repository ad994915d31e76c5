#include "platform/physics/Box2DReserve.hpp"

#include <box2d/box2d.h>

#include <vector>

namespace {
// Bodies per cluster: one dynamic body (contacts need one) among static ones,
// all on one spot. A cluster of k proxies forms k(k-1)/2 broad-phase pairs, so
// clusters of 17 leave room for eight pairs per body in one step, and one
// contact per body.
constexpr std::size_t kCluster = 17;
// Far outside any play field (a few units across), clusters ten units apart.
constexpr float kFarAway = 1.0e5f;
constexpr float kClusterSpacing = 10.0f;
}  // namespace

void ReserveBox2D(b2World& world, std::size_t bodies) {
    if (bodies == 0 || world.IsLocked()) return;
    b2CircleShape dot;
    dot.m_radius = 0.05f;
    b2FixtureDef fixture;
    fixture.shape = &dot;
    fixture.isSensor = true;
    fixture.density = 1.0f;

    std::vector<b2Body*> made;
    made.reserve(bodies);
    for (std::size_t i = 0; i < bodies; ++i) {
        const std::size_t cluster = i / kCluster;
        b2BodyDef def;
        def.type = i % kCluster == 0 ? b2_dynamicBody : b2_staticBody;
        def.position.Set(kFarAway + static_cast<float>(cluster) * kClusterSpacing, kFarAway);
        def.gravityScale = 0.0f;
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&fixture);
        made.push_back(body);
    }
    // Pair the moved proxies now (the step would do it first thing): the pair
    // buffer grows to the clusters' pairs and the contacts are made. The
    // manager is the world's own, reached through its only accessor.
    const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
    for (b2Body* body : made) world.DestroyBody(body);
}
