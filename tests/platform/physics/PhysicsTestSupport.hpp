/*
 * Gives the physics tests tagged objects at a chosen position and a record of what their trigger
 * callbacks saw. MakeObject puts a ContactLog on the object and Log reads it back after the scene
 * has stepped. MakeObject does not awaken the object, so a test first adds colliders and settings
 * and then calls Scene::Awaken.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

// Records the trigger begin-contacts its object receives.
struct ContactLog : Cloneable<ContactLog> {
    std::vector<std::string> otherTags;
    std::vector<Collider2D*> others;
    std::function<void(ContactLog&, Collider2D&)> react;

    void OnTriggerEnter2D(Collider2D& other) override {
        otherTags.push_back(other.gameObject().tag);
        others.push_back(&other);
        // Runs after both pushes, so a callback that parks or destroys objects finds this contact
        // already counted.
        if (react) react(*this, other);
    }
    int count() const { return static_cast<int>(others.size()); }
};

// A born object with a tag, a position and (optionally) a Rigidbody2D of the given type.
inline GameObject& MakeObject(Scene& scene, const std::string& name, const std::string& tag, Vector2 position,
                              std::optional<RigidbodyType2D> body = std::nullopt, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    o.tag = tag;
    o.transform().localPosition = {position.x, position.y, 0};
    if (body) o.AddComponent<Rigidbody2D>().SetBodyType(*body);
    o.AddComponent<ContactLog>();
    return o;
}

// The object must carry a ContactLog, as those from MakeObject do.
inline ContactLog& Log(GameObject& o) { return *o.GetComponent<ContactLog>(); }

// Sets the world position with z at 0, while MakeObject sets a local one; under a moved parent the
// two differ.
inline void MoveTo(GameObject& o, Vector2 p) { o.transform().SetPosition({p.x, p.y, 0}); }
