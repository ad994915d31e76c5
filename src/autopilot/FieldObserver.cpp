#include "autopilot/FieldObserver.hpp"

#include <algorithm>

#include "bosses/DVBulletBoss.hpp"
#include "bosses/PatternBullet.hpp"
#include "level/GameTag.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider2D.hpp"
#include "player/DVItem.hpp"

namespace {
// Room for a crowded field; the buffers grow past it only once.
constexpr std::size_t kReserve = 512;
// A pooled object handed out again elsewhere jumps; such a jump is no motion.
constexpr float kMaxStepPerTick = 1.0f;

// Half extents of the object's hit area: its first trigger collider that takes
// part in physics, else `fallback`.
Vector2 HitHalfSize(const GameObject& o, Vector2 fallback) {
    for (const auto& c : o.components()) {
        auto* collider = dynamic_cast<const Collider2D*>(c.get());
        if (!collider || !collider->isTrigger() || !collider->enabled()) continue;
        Vector2 min, max;
        if (collider->GetBounds(min, max)) return (max - min) * 0.5f;
    }
    return fallback;
}
}  // namespace

FieldObserver::FieldObserver() {
    current_.reserve(kReserve);
    previous_.reserve(kReserve);
}

bool FieldObserver::Harmful(TypeItem item) {
    return item == TypeItem::Trung || item == TypeItem::Shit || item == TypeItem::BulletSpace ||
           item == TypeItem::BulletChicken9;
}

void FieldObserver::Clear() {
    current_.clear();
    previous_.clear();
}

void FieldObserver::Observe(const Scene& scene) {
    std::swap(current_, previous_);
    std::sort(previous_.begin(), previous_.end(),
              [](const SeenObject& a, const SeenObject& b) { return a.object < b.object; });
    current_.clear();
    scene.ForEachActiveObject([this](const GameObject& o) { Classify(o); });
}

const SeenObject* FieldObserver::Previous(const GameObject* o) const {
    auto it = std::lower_bound(previous_.begin(), previous_.end(), o,
                               [](const SeenObject& s, const GameObject* p) { return s.object < p; });
    return it != previous_.end() && it->object == o ? &*it : nullptr;
}

void FieldObserver::Classify(const GameObject& o) {
    SeenObject seen;
    Vector2 fallback{0.3f, 0.3f};
    if (o.CompareTag(GameTag::Enemy)) {
        seen.kind = SeenObject::Kind::Enemy;
    } else if (const DVItem* item = o.GetComponent<DVItem>()) {
        seen.item = item->typeItem;
        seen.kind = Harmful(item->typeItem) ? SeenObject::Kind::Hazard : SeenObject::Kind::Pickup;
        fallback = {0.18f, 0.18f};
    } else if (o.GetComponent<PatternBullet>() || o.GetComponent<DVBulletBoss>()) {
        seen.kind = SeenObject::Kind::BossBullet;
        fallback = {0.15f, 0.15f};
    } else {
        return;
    }
    const Vector3 p = o.transform().position();
    seen.object = &o;
    seen.position = {p.x, p.y};
    seen.halfSize = HitHalfSize(o, fallback);
    if (const SeenObject* before = Previous(&o)) {
        const Vector2 step = seen.position - before->position;
        if (std::abs(step.x) <= kMaxStepPerTick && std::abs(step.y) <= kMaxStepPerTick) {
            seen.velocity = step;
            seen.fresh = false;
            if (!before->fresh) seen.acceleration = step - before->velocity;
        }
    }
    current_.push_back(seen);
}
