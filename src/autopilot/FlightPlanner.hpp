#pragma once

#include <vector>

#include "platform/math/Vector.hpp"
#include "platform/render/RenderTypes.hpp"

class GameObject;
struct SeenObject;

// Looks ahead along the predicted paths: now and every few ticks up to the horizon.
inline constexpr int kPlannerLooks = 17;

// Where the ship may go (the ship's movement bounds) and what the camera shows.
struct FlightArea {
    float minX = -3.4f, maxX = 3.4f, minY = -4.9f, maxY = 6.1f;
    Rect field{-3.6f, -6.4f, 7.2f, 12.8f};
};

// An axis-aligned box in world units.
struct WorldBox {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// An object's predicted path: where it is at each look ahead, and the box around all of it.
struct PredictedPath {
    WorldBox whole;
    Vector2 at[kPlannerLooks];
};

// What the ship sees of itself and of the game's pace this tick.
struct ShipView {
    Vector2 position;
    Vector2 halfSize{0.3f, 0.34f};  // half extents of the hull
    float follow = 0.2f;            // fraction of the way to its steering target covered per tick
    float bulletStep = 0.2f;        // how far its bullets fly per tick
};

// The chosen steering target and what the planner found on the way.
struct FlightPlan {
    Vector2 target;
    // A collision is predicted on every way the planner tried, within this many ticks (-1: some way is clear).
    int unavoidableIn = -1;
    int nearbyHazards = 0;  // harmful objects close to the ship
    int enemiesInView = 0;  // enemies inside the camera rectangle
};

// Chooses where the ship should head: it tries a spread of steering targets in
// the lower part of the field, predicts the ship's path to each (it closes a
// fixed fraction of the distance per tick) and every relevant object's path
// (straight on at its last velocity; falling pickups also keep their
// acceleration), and scores them: a predicted collision outweighs everything,
// then keeping clear of near misses, picking up what falls, standing under the
// enemies to shoot them, staying low and not wandering. Buffers are reused.
class FlightPlanner {
public:
    FlightPlanner();

    // Plans one tick. `lastTarget` is the target chosen on the tick before.
    FlightPlan Plan(const std::vector<SeenObject>& seen, const ShipView& ship, Vector2 lastTarget,
                    const FlightArea& area);
    // Forgets the enemy being aimed at (a new run).
    void Reset() { aimObject_ = nullptr; }

    // Ticks looked ahead.
    static constexpr int kHorizon = 48;
    // Ticks between two looks at the predicted paths.
    static constexpr int kSampleStep = 3;
    static_assert(kHorizon / kSampleStep + 1 == kPlannerLooks);

private:
    float AimX(const std::vector<SeenObject>& seen, const ShipView& ship, const FlightArea& area);
    // The predicted path of each object.
    static void PredictAll(const std::vector<const SeenObject*>& objects, std::vector<PredictedPath>& paths);
    float Score(Vector2 candidate, const ShipView& ship, Vector2 lastTarget, const FlightArea& area, float aimX,
                int& hitTick) const;

    std::vector<const SeenObject*> threats_;
    std::vector<const SeenObject*> pickups_;
    std::vector<PredictedPath> threatPaths_;
    std::vector<PredictedPath> pickupPaths_;
    std::vector<Vector2> candidates_;
    const GameObject* aimObject_ = nullptr;
    float decay_[kPlannerLooks] = {};
};
