#pragma once

#include <cstdint>
#include <vector>

#include "level/GameTypes.hpp"
#include "platform/math/Vector.hpp"

class Collider2D;
class Component;
class DVItem;
class GameObject;
class Scene;

// What a player can tell about one object on the field: what it is, where its
// hit area is, how big it looks and how it moved since the last tick.
struct SeenObject {
    enum class Kind : unsigned char {
        Enemy,       // tagged "Enemy": chickens, rocks, bosses (touching one destroys the ship)
        Hazard,      // a falling egg, dropping or enemy projectile
        Pickup,      // coins, food, power-ups
        BossBullet,  // a boss pattern bullet
    };
    Kind kind = Kind::Enemy;
    TypeItem item = TypeItem::Trung;  // for hazards and pickups
    const GameObject* object = nullptr;
    Vector2 position;      // centre of the hit area, world units
    Vector2 halfSize;      // half extents of the hit area
    Vector2 velocity;      // world units per tick, from the last tick (zero when first seen)
    Vector2 acceleration;  // change of velocity per tick (zero until seen three times)
    bool fresh = true;     // not seen on the last tick
};

// Looks at every active object of a scene once per tick and keeps the ones that
// matter to the ship, with their motion estimated from where they were on the
// tick before. What each object is gets worked out the first time it is met.
// Buffers are reused, so steady observation does not allocate.
class FieldObserver {
public:
    FieldObserver();

    // Looks at the field as it is now; the previous look becomes the history.
    void Observe(const Scene& scene);
    // Forgets the history (a new run).
    void Clear();
    const std::vector<SeenObject>& objects() const { return current_; }

    // True for the falling kinds that hurt the ship.
    static bool Harmful(TypeItem item);

private:
    // What an object is, worked out once: telling kinds apart means looking through
    // its components, which is the costly part of a look at the field.
    struct Identity {
        const GameObject* object = nullptr;
        const Component* firstComponent = nullptr;  // with the count, tells a new object at a reused address
        std::size_t componentCount = 0;
        bool relevant = false;
        SeenObject::Kind kind = SeenObject::Kind::Enemy;
        const DVItem* item = nullptr;
        const Collider2D* hitArea = nullptr;
    };

    const Identity& Identify(const GameObject& o);
    void See(const GameObject& o, const Identity& id);
    const SeenObject* Previous(const GameObject* o) const;

    const Scene* scene_ = nullptr;
    // The scene's removedCount when known_ was last trusted: once objects have
    // been removed, a known address may belong to a new object (with other
    // components), so what is known is learned again.
    std::uint64_t removedSeen_ = 0;
    std::vector<SeenObject> current_;
    std::vector<SeenObject> previous_;  // sorted by object address
    std::vector<Identity> known_;       // sorted by object address
    std::vector<Identity> learned_;     // objects met for the first time this look
};
