#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "scene/ComponentRegistry.hpp"

class AudioClip;
class Collider2D;
class Drawable;
class ParticleSystem;
class PatternShotController;
class SkeletonAnimation;
class Sprite;
class SpriteRenderer;
struct Color;
struct ParticleRange;
struct Vector2;

// Readers of the field kinds content uses, shared by every component binder.
// Each reports a value of the wrong shape to the reader's errors and leaves the
// target as it was.

// An array of `minCount` to `maxCount` numbers into `out`; false if absent or wrong.
bool ReadNumbers(const FieldReader& f, const char* key, std::size_t minCount, std::size_t maxCount, float* out);
// [r, g, b] or [r, g, b, a] in 0..1.
void ReadColor(const FieldReader& f, const char* key, Color& color);
// [x, y]; false if absent or wrong.
bool ReadPair(const FieldReader& f, const char* key, Vector2& out);
// A number, or [min, max].
void ReadRange(const FieldReader& f, const char* key, ParticleRange& range);
// "sortingLayer" (a name of SortingLayer) and "sortingOrder".
void ReadSortingLayer(const FieldReader& f, Drawable& d);

// Steps run once the template file being read is built, before its loader
// returns: fields that name a child of a template, or another template of the
// file, are resolved by them. `built` holds the file's templates.
using TemplateStep = std::function<void(const std::vector<GameObject*>& built)>;
void DeferTemplateStep(TemplateStep step);
// Runs the steps deferred since the last call (the template loaders call it).
void RunTemplateSteps(const std::vector<GameObject*>& built);

// The name content messages give a referenced component type.
template <class T>
const char* ReferencedTypeName();
template <>
const char* ReferencedTypeName<SkeletonAnimation>();
template <>
const char* ReferencedTypeName<ParticleSystem>();
template <>
const char* ReferencedTypeName<PatternShotController>();
template <>
const char* ReferencedTypeName<SpriteRenderer>();
template <>
const char* ReferencedTypeName<Collider2D>();

namespace field_detail {
// `t`, its object, or its object's component of type T.
template <class T>
T* Pick(Transform& t) {
    if constexpr (std::is_same_v<T, Transform>) {
        return &t;
    } else if constexpr (std::is_same_v<T, GameObject>) {
        return &t.gameObject();
    } else {
        return t.gameObject().template GetComponent<T>();
    }
}
template <class T>
std::string WithType(std::string where) {
    if constexpr (!std::is_same_v<T, Transform> && !std::is_same_v<T, GameObject>) {
        where += std::string(" with a ") + ReferencedTypeName<T>();
    }
    return where;
}
}  // namespace field_detail

// A field naming a child of the component's object by path ("body", "HealthBar/Fill"),
// set once the template is built: the child's Transform, the child itself, or its
// component of type T.
template <class C, class T>
void ReadChildRef(const FieldReader& f, const char* key, C& component, T*& member) {
    std::string path;
    f.Read(key, path);
    if (path.empty()) return;
    const std::string where =
        field_detail::WithType<T>(f.where + ": field \"" + key + "\" names \"" + path + "\", which is not a child");
    DeferTemplateStep([c = &component, target = &member, path, where, errors = &f.errors](const auto&) {
        if (Transform* child = c->transform().Find(path)) *target = field_detail::Pick<T>(*child);
        if (!*target) errors->Add(where);
    });
}

// A field naming children by path, as ReadChildRef does for one: ["GunLeft", "GunRight"].
template <class C, class T>
void ReadChildRefs(const FieldReader& f, const char* key, C& component, std::vector<T*>& members) {
    auto it = f.json.find(key);
    if (it == f.json.end()) return;
    if (!it->is_array()) {
        f.errors.Add(f.where + ": field \"" + key + "\" must be an array of child paths");
        return;
    }
    members.assign(it->size(), nullptr);
    for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string path = (*it)[i].is_string() ? (*it)[i].template get<std::string>() : std::string();
        const std::string where = field_detail::WithType<T>(f.where + ": field \"" + key + "\" entry " +
                                                            std::to_string(i) + " \"" + path + "\" is not a child");
        DeferTemplateStep([c = &component, list = &members, i, path, where, errors = &f.errors](const auto&) {
            Transform* child = path.empty() ? nullptr : c->transform().Find(path);
            if (child) (*list)[i] = field_detail::Pick<T>(*child);
            if (!(*list)[i]) errors->Add(where);
        });
    }
}

// A field naming another template of the same file ("goEff3": "RocketHit"), set
// once the file is built: that template object, or its component of type T.
template <class C, class T>
void ReadTemplateRef(const FieldReader& f, const char* key, C& component, T*& member) {
    (void)component;
    std::string name;
    f.Read(key, name);
    if (name.empty()) return;
    const std::string where = field_detail::WithType<T>(f.where + ": field \"" + key + "\" names \"" + name +
                                                        "\", which is not a template of this file");
    DeferTemplateStep([target = &member, name, where, errors = &f.errors](const std::vector<GameObject*>& built) {
        for (GameObject* o : built) {
            if (o && o->name == name && (*target = field_detail::Pick<T>(o->transform()))) return;
        }
        errors->Add(where);
    });
}

// The collider fields every collider has: "isTrigger", "offset" [x, y],
// "friction" and "bounciness" (its physics material).
void ReadColliderBase(Collider2D& c, const FieldReader& f);

// A sound file named by content, loaded once and kept for the process (sources do
// not own their clips, and pooled objects live as long as the process).
AudioClip* SoundClip(const std::string& path);

// A sprite of content art: `key` names the file; "<key>Size" (a world height or
// [w, h]) sizes it, as a SpriteRenderer's "size" does. nullptr when absent; a
// file that cannot be read is reported.
std::shared_ptr<Sprite> ReadSpriteFile(const FieldReader& f, const char* key);

// The engine parts content names: "SpriteRenderer" ("sprite", "size" as a world
// height or [w, h], "pivot", "pixelsPerUnit", "color", sorting), "AudioSource"
// ("clip", "volume", "loop"), "Rigidbody2D" ("bodyType" Dynamic / Kinematic /
// Static or "isKinematic", "gravityScale", "mass", "freezeRotation",
// "sleepingAllowed"), "BoxCollider2D" ("size" [w, h]) and "PolygonCollider2D"
// ("points" [[x, y], ...]), both with the collider fields of ReadColliderBase.
void RegisterEngineComponents();
