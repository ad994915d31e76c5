#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "scene/ComponentRegistry.hpp"

class AudioClip;
class Drawable;
class ParticleSystem;
class PatternShotController;
class SkeletonAnimation;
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

// A field naming a child of the component's object by path ("body", "HealthBar/Fill"),
// set once the template is built: the child's Transform, the child itself, or its
// component of type T.
template <class C, class T>
void ReadChildRef(const FieldReader& f, const char* key, C& component, T*& member) {
    std::string path;
    f.Read(key, path);
    if (path.empty()) return;
    std::string where = f.where + ": field \"" + key + "\" names \"" + path + "\", which is not a child";
    if constexpr (!std::is_same_v<T, Transform> && !std::is_same_v<T, GameObject>) {
        where += std::string(" with a ") + ReferencedTypeName<T>();
    }
    DeferTemplateStep([c = &component, target = &member, path, where, errors = &f.errors](const auto&) {
        Transform* child = c->transform().Find(path);
        if (child) {
            if constexpr (std::is_same_v<T, Transform>) {
                *target = child;
            } else if constexpr (std::is_same_v<T, GameObject>) {
                *target = &child->gameObject();
            } else {
                *target = child->gameObject().template GetComponent<T>();
            }
        }
        if (!*target) errors->Add(where);
    });
}

// A sound file named by content, loaded once and kept for the process (sources do
// not own their clips, and pooled objects live as long as the process).
AudioClip* SoundClip(const std::string& path);

// The engine parts content names: "SpriteRenderer" ("sprite", "size" as a world
// height or [w, h], "pivot", "pixelsPerUnit", "color", sorting), "AudioSource"
// ("clip", "volume", "loop") and "Rigidbody2D" ("bodyType" Dynamic / Kinematic /
// Static or "isKinematic", "gravityScale", "mass", "freezeRotation",
// "sleepingAllowed").
void RegisterEngineComponents();
