/*
 * Turns a scene's active objects into a list of what matters to the ship, with motion taken from
 * the difference between two looks. For each object, Observe asks Identify for the cached facts
 * (kind, item, hit area), and See adds what can change between looks: position, size, item kind
 * and motion. See finds the earlier sighting through Previous, so velocity is per call, and per
 * tick only if Observe runs once each tick.
 */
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
}  // namespace

FieldObserver::FieldObserver() {
    current_.reserve(kReserve);
    previous_.reserve(kReserve);
    // Larger than the object lists because objects that don't matter to the ship are remembered
    // too.
    known_.reserve(4 * kReserve);
    learned_.reserve(4 * kReserve);
}

// See files every item kind not listed here as a pickup, which FlightPlanner does not dodge.
bool FieldObserver::Harmful(TypeItem item) {
    return item == TypeItem::Trung || item == TypeItem::Shit || item == TypeItem::BulletSpace ||
           item == TypeItem::BulletChicken9;
}

void FieldObserver::Clear() {
    current_.clear();
    previous_.clear();
    known_.clear();
    learned_.clear();
    // With no scene set, the next Observe starts afresh and reads the removal count again.
    scene_ = nullptr;
}

void FieldObserver::Observe(const Scene& scene) {
    if (&scene != scene_) {
        Clear();
        scene_ = &scene;
        removedSeen_ = scene.removedCount();
    }
    if (scene.removedCount() != removedSeen_) {
        known_.clear();  // keeps its room: learning again allocates nothing
        removedSeen_ = scene.removedCount();
    }
    std::swap(current_, previous_);
    // Objects arrive in the scene's order, but Previous does a binary search by address.
    std::sort(previous_.begin(), previous_.end(),
              [](const SeenObject& a, const SeenObject& b) { return a.object < b.object; });
    current_.clear();
    learned_.clear();
    scene.ForEachActiveObject([this](const GameObject& o) {
        // The reference may point into learned_, which can move when the next newcomer is added,
        // so See uses it at once. known_ stays unchanged during the walk.
        const Identity& id = Identify(o);
        if (id.relevant) See(o, id);
    });
    if (!learned_.empty()) {
        // Newcomers join what is known; an entry for a reused address is replaced.
        for (const Identity& id : learned_) {
            auto it = std::lower_bound(known_.begin(), known_.end(), id.object,
                                       [](const Identity& k, const GameObject* p) { return k.object < p; });
            if (it != known_.end() && it->object == id.object) {
                *it = id;
            } else {
                // Inserting at the lower bound keeps known_ sorted for the search in Identify.
                known_.insert(it, id);
            }
        }
    }
}

const FieldObserver::Identity& FieldObserver::Identify(const GameObject& o) {
    const auto& components = o.components();
    const Component* first = components.empty() ? nullptr : components.front().get();
    auto it = std::lower_bound(known_.begin(), known_.end(), &o,
                               [](const Identity& k, const GameObject* p) { return k.object < p; });
    if (it != known_.end() && it->object == &o && it->firstComponent == first &&
        it->componentCount == components.size()) {
        return *it;
    }
    Identity id;
    id.object = &o;
    id.firstComponent = first;
    id.componentCount = components.size();
    id.relevant = true;
    // The tag is tested first, so a tagged object that also carries a DVItem counts as an enemy.
    if (o.CompareTag(GameTag::Enemy)) {
        id.kind = SeenObject::Kind::Enemy;
    } else if (const DVItem* item = o.GetComponent<DVItem>()) {
        id.item = item;
        id.kind = SeenObject::Kind::Hazard;  // told apart by the item's kind on each look
    } else if (o.GetComponent<PatternBullet>() || o.GetComponent<DVBulletBoss>()) {
        id.kind = SeenObject::Kind::BossBullet;
    } else {
        // This answer is cached as well, sparing later looks the component search.
        id.relevant = false;
    }
    if (id.relevant) {
        // The hit area is the first trigger collider.
        for (const auto& c : components) {
            auto* collider = dynamic_cast<const Collider2D*>(c.get());
            if (collider && collider->isTrigger()) {
                id.hitArea = collider;
                break;
            }
        }
    }
    learned_.push_back(id);
    return learned_.back();
}

const SeenObject* FieldObserver::Previous(const GameObject* o) const {
    auto it = std::lower_bound(previous_.begin(), previous_.end(), o,
                               [](const SeenObject& s, const GameObject* p) { return s.object < p; });
    return it != previous_.end() && it->object == o ? &*it : nullptr;
}

void FieldObserver::See(const GameObject& o, const Identity& id) {
    SeenObject seen;
    seen.kind = id.kind;
    // Fallback size, used when there is no enabled trigger collider that yields bounds.
    Vector2 halfSize{0.3f, 0.3f};
    if (id.item) {
        seen.item = id.item->typeItem;
        seen.kind = Harmful(seen.item) ? SeenObject::Kind::Hazard : SeenObject::Kind::Pickup;
        halfSize = {0.18f, 0.18f};
    } else if (id.kind == SeenObject::Kind::BossBullet) {
        halfSize = {0.15f, 0.15f};
    }
    Vector2 min, max;
    if (id.hitArea && id.hitArea->enabled() && id.hitArea->GetBounds(min, max)) halfSize = (max - min) * 0.5f;
    const Vector3 p = o.transform().position();
    seen.object = &o;
    seen.position = {p.x, p.y};
    seen.halfSize = halfSize;
    // For x = 2.0, 2.1, 2.25 on three looks, velocity goes 0, 0.1, 0.15, and acceleration is 0.05
    // on the third. A step over the limit on either axis leaves the object fresh with zero motion,
    // so the next look gives velocity but no acceleration yet.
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
