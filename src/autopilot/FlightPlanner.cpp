#include "autopilot/FlightPlanner.hpp"

#include <algorithm>
#include <cmath>

#include "autopilot/FieldObserver.hpp"

namespace {
constexpr int kSamples = FlightPlanner::kHorizon / FlightPlanner::kSampleStep;
// How far above its lowest position the ship is sent; higher up there is less time to react.
constexpr float kMaxRise = 1.5f;
constexpr float kRows[] = {0.0f, 0.7f, kMaxRise};
constexpr int kColumns = 15;
constexpr float kNudges[] = {-0.8f, -0.4f, 0.4f, 0.8f};
// Gap kept to anything harmful, and the gap below which a near miss still costs.
constexpr float kHitMargin = 0.08f;
constexpr float kComfort = 0.4f;

constexpr float kHitCost = 1000;
constexpr float kNearMissCost = 40;
constexpr float kAimCost = 6;
constexpr float kHeightCost = 3;
constexpr float kWanderCost = 1.5f;
constexpr float kEdgeCost = 4;

// What catching a falling object is worth against the other aims.
float PickupValue(TypeItem item) {
    switch (item) {
        case TypeItem::BonusBullet:
            return 120;  // more and stronger bullets clear the waves sooner
        case TypeItem::Hamberger:
            return 25;
        case TypeItem::ThitGa1:
        case TypeItem::ThitGa2:
            return 20;
        case TypeItem::DuiGa:
            return 10;
        case TypeItem::Gold:
            return 8;
        case TypeItem::Silver:
            return 5;
        default:
            return 0;
    }
}

// Gap between two boxes; negative when they overlap.
inline float Gap(const SweptBox& a, const SweptBox& b) {
    const float gx = std::max(b.minX - a.maxX, a.minX - b.maxX);
    const float gy = std::max(b.minY - a.maxY, a.minY - b.maxY);
    return std::max(gx, gy);
}

// The box around an object of half extents `h` moving from `from` to `to`. Looking
// at the boxes of whole moves keeps a fast move between two looks from jumping over
// what lies in between.
inline SweptBox Sweep(Vector2 from, Vector2 to, Vector2 h) {
    return {std::min(from.x, to.x) - h.x, std::min(from.y, to.y) - h.y, std::max(from.x, to.x) + h.x,
            std::max(from.y, to.y) + h.y};
}

inline SweptBox Union(const SweptBox& a, const SweptBox& b) {
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

// Where an object will be in `t` ticks; falling pickups keep accelerating.
Vector2 Predict(const SeenObject& o, float t) {
    Vector2 p = o.position + o.velocity * t;
    if (o.kind == SeenObject::Kind::Pickup) p += o.acceleration * (0.5f * t * t);
    return p;
}
}  // namespace

FlightPlanner::FlightPlanner() {
    threats_.reserve(256);
    pickups_.reserve(64);
    threatPaths_.reserve(256 * (kSamples + 2));
    pickupPaths_.reserve(64 * (kSamples + 2));
    candidates_.reserve(std::size(kRows) * (kColumns + std::size(kNudges) + 3));
}

FlightPlan FlightPlanner::Plan(const std::vector<SeenObject>& seen, const ShipView& ship, Vector2 lastTarget,
                               const FlightArea& area) {
    FlightPlan plan;
    const float reach = static_cast<float>(kHorizon);
    const float bandLow = area.minY - ship.halfSize.y - 0.5f;
    const float bandHigh = area.minY + kMaxRise + ship.halfSize.y + 0.5f;
    threats_.clear();
    pickups_.clear();
    for (const SeenObject& o : seen) {
        const bool inView = o.position.x > area.field.xMin() && o.position.x < area.field.xMax() &&
                            o.position.y > area.field.yMin() && o.position.y < area.field.yMax();
        if (o.kind == SeenObject::Kind::Enemy && inView) ++plan.enemiesInView;
        if (o.kind != SeenObject::Kind::Enemy && o.kind != SeenObject::Kind::Pickup &&
            Vector2::Distance(o.position, ship.position) < 2.5f) {
            ++plan.nearbyHazards;
        }
        // Only what can come down to the ship's band within the horizon matters.
        const Vector2 end = Predict(o, reach);
        const float lowY = std::min(o.position.y, end.y) - o.halfSize.y;
        const float highY = std::max(o.position.y, end.y) + o.halfSize.y;
        if (highY < bandLow || lowY > bandHigh) continue;
        (o.kind == SeenObject::Kind::Pickup ? pickups_ : threats_).push_back(&o);
    }

    for (int i = 0; i <= kSamples; ++i) {
        decay_[i] = std::pow(1.0f - ship.follow, static_cast<float>(i * kSampleStep));
    }
    SweepAll(threats_, threatPaths_);
    SweepAll(pickups_, pickupPaths_);
    const float aimX = AimX(seen, ship, area);

    candidates_.clear();
    for (float rise : kRows) {
        const float y = std::min(area.minY + rise, area.maxY);
        for (int c = 0; c < kColumns; ++c) {
            const float f = static_cast<float>(c) / static_cast<float>(kColumns - 1);
            candidates_.push_back({area.minX + (area.maxX - area.minX) * f, y});
        }
        for (float nudge : kNudges) candidates_.push_back({ship.position.x + nudge, y});
        candidates_.push_back({ship.position.x, y});
        candidates_.push_back({aimX, y});
    }
    candidates_.push_back(lastTarget);
    candidates_.push_back(ship.position);

    float best = 0;
    int latestHit = -1;
    bool anyClear = false;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        Vector2 c = candidates_[i];
        c.x = std::clamp(c.x, area.minX, area.maxX);
        c.y = std::clamp(c.y, area.minY, area.maxY);
        int hit = -1;
        const float score = Score(c, ship, lastTarget, area, aimX, hit);
        if (hit < 0) {
            anyClear = true;
        } else {
            latestHit = std::max(latestHit, hit);
        }
        if (i == 0 || score < best) {
            best = score;
            plan.target = c;
        }
    }
    plan.unavoidableIn = anyClear ? -1 : latestHit;
    return plan;
}

float FlightPlanner::AimX(const std::vector<SeenObject>& seen, const ShipView& ship, const FlightArea& area) {
    // A valuable pickup on its way down comes first, where it will cross the ship's height.
    float bestPickup = 0;
    float pickupX = 0;
    for (const SeenObject& o : seen) {
        if (o.kind != SeenObject::Kind::Pickup || o.position.y < ship.position.y) continue;
        const float value = PickupValue(o.item);
        if (value <= 0) continue;
        for (int t = 0; t <= 180; t += 4) {
            const Vector2 p = Predict(o, static_cast<float>(t));
            if (p.y > ship.position.y) continue;
            if (p.x < area.minX - 0.3f || p.x > area.maxX + 0.3f) break;
            const float worth = value / (1 + 0.5f * std::abs(p.x - ship.position.x) + static_cast<float>(t) / 60);
            if (worth > bestPickup) {
                bestPickup = worth;
                pickupX = p.x;
            }
            break;
        }
    }
    if (bestPickup >= 4) return std::clamp(pickupX, area.minX, area.maxX);

    // Else the enemy nearest across, where it will be when the bullets get there; the one
    // aimed at before keeps a head start so the ship does not swing between two.
    const SeenObject* target = nullptr;
    float bestScore = 0;
    float targetX = 0;
    for (const SeenObject& o : seen) {
        if (o.kind != SeenObject::Kind::Enemy) continue;
        if (o.position.x <= area.field.xMin() + 0.1f || o.position.x >= area.field.xMax() - 0.1f) continue;
        if (o.position.y >= area.field.yMax() - 0.2f || o.position.y < ship.position.y + 1) continue;
        const float ticks = (o.position.y - ship.position.y) / std::max(ship.bulletStep, 0.01f);
        const float leadX = o.position.x + o.velocity.x * ticks;
        float score = std::abs(leadX - ship.position.x);
        if (o.object == aimObject_) score -= 0.7f;
        if (!target || score < bestScore) {
            target = &o;
            bestScore = score;
            targetX = leadX;
        }
    }
    aimObject_ = target ? target->object : nullptr;
    return target ? std::clamp(targetX, area.minX, area.maxX) : 0.0f;
}

void FlightPlanner::SweepAll(const std::vector<const SeenObject*>& objects, std::vector<SweptBox>& paths) {
    paths.clear();
    for (const SeenObject* o : objects) {
        const std::size_t whole = paths.size();
        paths.push_back({});
        Vector2 before = o->position;
        SweptBox all = Sweep(before, before, o->halfSize);
        for (int i = 0; i <= kSamples; ++i) {
            const Vector2 q = Predict(*o, static_cast<float>(i * kSampleStep));
            const SweptBox move = Sweep(before, q, o->halfSize);
            paths.push_back(move);
            all = Union(all, move);
            before = q;
        }
        paths[whole] = all;
    }
}

float FlightPlanner::Score(Vector2 c, const ShipView& ship, Vector2 lastTarget, const FlightArea& area, float aimX,
                           int& hitTick) const {
    // The ship's way to the candidate, move by move, and all of it: the ship heads
    // straight for the candidate, so the whole way is the box of its two ends.
    SweptBox way[kSamples + 1];
    Vector2 before = ship.position;
    for (int i = 0; i <= kSamples; ++i) {
        const Vector2 p = c + (ship.position - c) * decay_[i];
        way[i] = Sweep(before, p, ship.halfSize);
        before = p;
    }
    const SweptBox all = Sweep(ship.position, before, ship.halfSize);

    float cost = 0;
    const float horizon = static_cast<float>(kHorizon);
    constexpr std::size_t kPath = kSamples + 2;  // a whole box, then one per move
    for (std::size_t j = 0; j < threats_.size(); ++j) {
        const SweptBox* path = &threatPaths_[j * kPath];
        if (Gap(all, path[0]) >= kComfort) continue;
        float closest = kComfort;
        for (int i = 0; i <= kSamples; ++i) {
            const float gap = Gap(way[i], path[i + 1]);
            if (gap < kHitMargin) {
                const int tick = i * kSampleStep;
                if (hitTick < 0 || tick < hitTick) hitTick = tick;
                cost += kHitCost * (1.5f - static_cast<float>(tick) / horizon);
                closest = kComfort;
                break;
            }
            closest = std::min(closest, gap);
        }
        cost += kNearMissCost * (kComfort - closest) / kComfort;
    }
    for (std::size_t j = 0; j < pickups_.size(); ++j) {
        const SweptBox* path = &pickupPaths_[j * kPath];
        if (Gap(all, path[0]) >= 0) continue;
        for (int i = 0; i <= kSamples; ++i) {
            if (Gap(way[i], path[i + 1]) < 0) {
                cost -= PickupValue(pickups_[j]->item) * (1 - 0.5f * static_cast<float>(i * kSampleStep) / horizon);
                break;
            }
        }
    }
    cost += kAimCost * std::abs(c.x - aimX);
    cost += kHeightCost * (c.y - area.minY);
    cost += kWanderCost * Vector2::Distance(c, lastTarget);
    cost += kEdgeCost * (std::max(0.0f, area.minX + 0.6f - c.x) + std::max(0.0f, c.x - (area.maxX - 0.6f)));
    return cost;
}
