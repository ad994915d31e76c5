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
constexpr float kEdgeCost = 10;
constexpr float kEdgeRoom = 1.2f;  // how far from a side wall the ship likes to stay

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
inline float Gap(const WorldBox& a, const WorldBox& b) {
    const float gx = std::max(b.minX - a.maxX, a.minX - b.maxX);
    const float gy = std::max(b.minY - a.maxY, a.minY - b.maxY);
    return std::max(gx, gy);
}

inline WorldBox Around(Vector2 a, Vector2 b, Vector2 h) {
    return {std::min(a.x, b.x) - h.x, std::min(a.y, b.y) - h.y, std::max(a.x, b.x) + h.x, std::max(a.y, b.y) + h.y};
}

// Gap between two boxes of half extents summing to `h` whose centres are `r` apart.
inline float Gap(Vector2 r, Vector2 h) { return std::max(std::abs(r.x) - h.x, std::abs(r.y) - h.y); }

// Whether two boxes of half extents summing to `h` touch at some moment while the
// offset between their centres moves straight from `a` to `b`. Testing the whole
// move keeps a fast move between two looks from jumping over what lies in between.
inline bool Touch(Vector2 a, Vector2 b, Vector2 h) {
    float enter = 0, leave = 1;
    const float from[2] = {a.x, a.y}, to[2] = {b.x, b.y}, half[2] = {h.x, h.y};
    for (int axis = 0; axis < 2; ++axis) {
        const float d = to[axis] - from[axis];
        if (std::abs(d) < 1e-7f) {
            if (std::abs(from[axis]) >= half[axis]) return false;
            continue;
        }
        float t0 = (-half[axis] - from[axis]) / d;
        float t1 = (half[axis] - from[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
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
    threatPaths_.reserve(256);
    pickupPaths_.reserve(64);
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
    PredictAll(threats_, threatPaths_);
    PredictAll(pickups_, pickupPaths_);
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

void FlightPlanner::PredictAll(const std::vector<const SeenObject*>& objects, std::vector<PredictedPath>& paths) {
    paths.resize(objects.size());
    for (std::size_t j = 0; j < objects.size(); ++j) {
        const SeenObject& o = *objects[j];
        PredictedPath& path = paths[j];
        WorldBox whole = Around(o.position, o.position, o.halfSize);
        for (int i = 0; i <= kSamples; ++i) {
            const Vector2 q = Predict(o, static_cast<float>(i * kSampleStep));
            path.at[i] = q;
            whole = {std::min(whole.minX, q.x - o.halfSize.x), std::min(whole.minY, q.y - o.halfSize.y),
                     std::max(whole.maxX, q.x + o.halfSize.x), std::max(whole.maxY, q.y + o.halfSize.y)};
        }
        path.whole = whole;
    }
}

float FlightPlanner::Score(Vector2 c, const ShipView& ship, Vector2 lastTarget, const FlightArea& area, float aimX,
                           int& hitTick) const {
    // The ship's way to the candidate, look by look; it heads straight for the
    // candidate, so all of the way lies in the box of its two ends.
    Vector2 way[kSamples + 1];
    for (int i = 0; i <= kSamples; ++i) way[i] = c + (ship.position - c) * decay_[i];
    const WorldBox all = Around(ship.position, way[kSamples], ship.halfSize);

    float cost = 0;
    const float horizon = static_cast<float>(kHorizon);
    const Vector2 hitMargin{kHitMargin, kHitMargin};
    for (std::size_t j = 0; j < threats_.size(); ++j) {
        const PredictedPath& path = threatPaths_[j];
        if (Gap(all, path.whole) >= kComfort) continue;
        const Vector2 h = ship.halfSize + threats_[j]->halfSize;
        float closest = Gap(way[0] - path.at[0], h);
        for (int i = 1; i <= kSamples; ++i) {
            const Vector2 r = way[i] - path.at[i];
            if (Touch(way[i - 1] - path.at[i - 1], r, h + hitMargin)) {
                const int tick = i * kSampleStep;
                if (hitTick < 0 || tick < hitTick) hitTick = tick;
                cost += kHitCost * (1.5f - static_cast<float>(tick) / horizon);
                closest = kComfort;
                break;
            }
            closest = std::min(closest, Gap(r, h));
        }
        cost += kNearMissCost * std::max(0.0f, kComfort - closest) / kComfort;
    }
    for (std::size_t j = 0; j < pickups_.size(); ++j) {
        const PredictedPath& path = pickupPaths_[j];
        if (Gap(all, path.whole) >= 0) continue;
        const Vector2 h = ship.halfSize + pickups_[j]->halfSize;
        for (int i = 1; i <= kSamples; ++i) {
            if (Touch(way[i - 1] - path.at[i - 1], way[i] - path.at[i], h)) {
                cost -= PickupValue(pickups_[j]->item) * (1 - 0.5f * static_cast<float>(i * kSampleStep) / horizon);
                break;
            }
        }
    }
    cost += kAimCost * std::abs(c.x - aimX);
    cost += kHeightCost * (c.y - area.minY);
    cost += kWanderCost * Vector2::Distance(c, lastTarget);
    // Keep room to dodge sideways: the edges cost, except as far out as the target.
    const float lo = std::min(area.minX + kEdgeRoom, aimX), hi = std::max(area.maxX - kEdgeRoom, aimX);
    cost += kEdgeCost * (std::max(0.0f, lo - c.x) + std::max(0.0f, c.x - hi));
    return cost;
}
