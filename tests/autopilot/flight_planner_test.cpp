/*
 * Simulates short flights without a scene: movers travel in straight lines while the planner picks
 * a target each tick from where they are now. Fly turns the movers into seen objects, asks the
 * planner, moves the ship and then the movers, and notes overlaps. The tests judge only the
 * outcome (hit, caught, final place), so the planner may choose another way round and still pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "autopilot/FieldObserver.hpp"
#include "autopilot/FlightPlanner.hpp"

namespace {

// One object of a planner scene, moving at a constant velocity (units per tick).
struct Mover {
    SeenObject::Kind kind;
    TypeItem item;
    Vector2 position;
    Vector2 velocity;
    Vector2 halfSize;
};

Mover Egg(Vector2 at) { return {SeenObject::Kind::Hazard, TypeItem::Trung, at, {0, -0.02f}, {0.17f, 0.17f}}; }
Mover Diver(Vector2 at, Vector2 velocity) {
    return {SeenObject::Kind::Enemy, TypeItem::Trung, at, velocity, {0.3f, 0.3f}};
}
Mover Formation(Vector2 at) { return {SeenObject::Kind::Enemy, TypeItem::Trung, at, {}, {0.3f, 0.3f}}; }
Mover BossBullet(Vector2 at, Vector2 velocity) {
    return {SeenObject::Kind::BossBullet, TypeItem::Trung, at, velocity, {0.15f, 0.15f}};
}
Mover PowerUp(Vector2 at) { return {SeenObject::Kind::Pickup, TypeItem::BonusBullet, at, {0, -0.06f}, {0.24f, 0.24f}}; }

// Boxes given by centre and half size; edges that just touch do not overlap.
bool Overlap(Vector2 a, Vector2 ha, Vector2 b, Vector2 hb) {
    return std::abs(a.x - b.x) < ha.x + hb.x && std::abs(a.y - b.y) < ha.y + hb.y;
}

struct Outcome {
    bool hit = false;
    bool caught = false;
    Vector2 ship;
};

// Flies the ship as the game does (a fifth of the way to its steering target per
// tick) with the planner choosing the target every tick, for `ticks` ticks.
Outcome Fly(Vector2 shipAt, std::vector<Mover> movers, int ticks) {
    FlightPlanner planner;
    FlightArea area;
    ShipView ship;
    ship.position = shipAt;
    Vector2 target = shipAt;
    std::vector<SeenObject> seen;
    std::vector<GameObject*> ids(movers.size());
    Outcome out;
    std::vector<bool> gone(movers.size(), false);
    for (int t = 0; t < ticks; ++t) {
        seen.clear();
        for (std::size_t i = 0; i < movers.size(); ++i) {
            if (gone[i]) continue;
            SeenObject s;
            s.kind = movers[i].kind;
            s.item = movers[i].item;
            // The address only tells the movers apart from tick to tick. There is no GameObject
            // behind it, so nothing may read through it.
            s.object = reinterpret_cast<const GameObject*>(&movers[i]);
            s.position = movers[i].position;
            s.velocity = movers[i].velocity;
            s.halfSize = movers[i].halfSize;
            s.fresh = false;
            seen.push_back(s);
        }
        target = planner.Plan(seen, ship, target, area).target;
        ship.position = ship.position + (target - ship.position) * ship.follow;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            Mover& m = movers[i];
            m.position = m.position + m.velocity;
            // With an egg's half size of 0.17 this is a hit when the centres are under 0.46 apart
            // sideways and under 0.50 in height. A pickup leaves the field when caught; a hit is
            // noted and the flight goes on.
            if (gone[i] || !Overlap(ship.position, {0.29f, 0.33f}, m.position, m.halfSize)) continue;
            if (m.kind == SeenObject::Kind::Pickup) {
                out.caught = true;
                gone[i] = true;
            } else {
                out.hit = true;
            }
        }
    }
    out.ship = ship.position;
    return out;
}

TEST(FlightPlanner, DodgesWhatComesAtTheShip) {
    // In the wall, the eggs at 0.6 and 2.4 leave the ship's centre free from 1.06 to 1.94, while
    // the others are 0.6 apart, too close for the 0.92 it needs. The ship starts at -1 and has
    // about 50 ticks before the eggs come within 0.5 of its height.
    const struct {
        std::string name;
        Vector2 ship;
        std::vector<Mover> movers;
    } cases[] = {
        {"an egg falling onto the ship", {0, -4.9f}, {Egg({0, -3.6f}), Formation({0, 3})}},
        {"eggs on both sides and the aim beyond one of them",
         {0, -4.9f},
         {Egg({-0.7f, -3.7f}), Egg({0.7f, -3.5f}), Egg({0, -2.8f}), Formation({2.5f, 3})}},
        {"a chicken diving straight at the ship", {1, -4.9f}, {Diver({1, -1.5f}, {0, -0.09f})}},
        {"a wall of eggs with one gap",
         {-1, -4.9f},
         {Egg({-3, -3.4f}), Egg({-2.4f, -3.4f}), Egg({-1.8f, -3.4f}), Egg({-1.2f, -3.4f}), Egg({-0.6f, -3.4f}),
          Egg({0, -3.4f}), Egg({0.6f, -3.4f}), Egg({2.4f, -3.4f}), Egg({3, -3.4f})}},
        {"boss bullets fanning down",
         {0, -4.5f},
         {BossBullet({0, -1}, {0, -0.1f}), BossBullet({-1, -1}, {-0.02f, -0.1f}), BossBullet({1, -1}, {0.02f, -0.1f}),
          BossBullet({-0.5f, -1.5f}, {-0.01f, -0.1f}), BossBullet({0.5f, -1.5f}, {0.01f, -0.1f})}},
        {"a chicken sweeping across low", {-2, -4.5f}, {Diver({3.6f, -4.4f}, {-0.12f, 0})}},
    };
    for (const auto& c : cases) {
        // Long enough for the highest egg to pass a ship that stays low: from -2.8 it falls to
        // -5.8.
        const Outcome out = Fly(c.ship, c.movers, 150);
        EXPECT_FALSE(out.hit) << c.name;
    }
}

TEST(FlightPlanner, ShootsFromUnderTheEnemiesAndCatchesPickupsWhenSafe) {
    Outcome out = Fly({0, -4.9f}, {Formation({-2, 3}), Formation({2.6f, 4})}, 90);
    EXPECT_NEAR(out.ship.x, -2, 0.3f) << "under the nearest enemy";
    EXPECT_NEAR(out.ship.y, -4.9f, 0.3f) << "low on the field";

    out = Fly({0, -4.9f}, {Formation({-2, 3}), PowerUp({1.5f, -1})}, 120);
    EXPECT_TRUE(out.caught) << "a power-up falling nearby is worth a detour";

    // The power-up falls three times as fast as the eggs and meets the middle one after about 35
    // ticks. Only a hit fails; whether it is caught is left open.
    out = Fly({0, -4.9f}, {PowerUp({1.5f, -2}), Egg({1.5f, -3.4f}), Egg({1.1f, -3.5f}), Egg({1.9f, -3.5f})}, 120);
    EXPECT_FALSE(out.hit) << "but not through eggs";
}

}  // namespace
