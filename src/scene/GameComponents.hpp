#pragma once

#include <functional>
#include <string>
#include <vector>

#include "level/GameTypes.hpp"
#include "platform/core/GameObject.hpp"
#include "scene/ComponentRegistry.hpp"

class Chicken;
class DVChicken;
class Scene;

// The game's component types as content names them ("DVChicken", "Chicken4",
// "SkeletonAnimation", "CircleCollider2D", ...), with their fields. A field
// that points at a child of the template ("skAni": "body") names the child by
// its path and is resolved once the whole template is built.
void RegisterGameComponents();

// An item kind field given by name ("Gold") or by value (4).
void ReadTypeItem(const FieldReader& f, const char* key, TypeItem& out);

// Reads the DVChicken fields of a chicken component (also of the kinds derived from it).
void ReadChicken(DVChicken& c, const FieldReader& f);

// Loads a template file with the game's components and resolves the child
// references of its templates; every problem goes to `errors` with the file
// and template it is in.
std::vector<GameObject*> LoadGameTemplates(Scene& scene, const std::string& path, GameObject* parent,
                                           ContentErrors& errors);
// The same from text; `file` names it in messages.
std::vector<GameObject*> LoadGameTemplatesText(Scene& scene, const std::string& text, const std::string& file,
                                               GameObject* parent, ContentErrors& errors);

// The component T of the first of `built` that has one; none is reported to
// `errors` as "FILE: no template with a T" (`typeName` names T).
template <class T>
T* FirstTemplateWith(const std::vector<GameObject*>& built, const std::string& file, const char* typeName,
                     ContentErrors& errors) {
    for (GameObject* o : built) {
        if (T* t = o ? o->GetComponent<T>() : nullptr) return t;
    }
    std::string message = file;
    message += ": no template with a ";
    message += typeName;
    errors.Add(std::move(message));
    return nullptr;
}

// Checks that `templates` are the thirteen chicken kinds of the level
// numbering, in order: each with its pool adaptor, its own kind class, a
// chicken behaviour (the space-chicken behaviour at 6), a body with a skeleton,
// and a trigger collider tagged "Enemy". Returns the adaptors (nullptr where a
// template is unusable); problems go to `errors` naming `file`.
std::vector<Chicken*> CheckChickenTemplates(const std::vector<GameObject*>& templates, const std::string& file,
                                            ContentErrors& errors);

// The physics layer of enemies.
inline constexpr int kEnemyLayer = 8;
