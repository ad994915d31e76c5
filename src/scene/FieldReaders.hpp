#pragma once

#include <cstddef>
#include <string>

#include "scene/ComponentRegistry.hpp"

class AudioClip;
class Drawable;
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

// A sound file named by content, loaded once and kept for the process (sources do
// not own their clips, and pooled objects live as long as the process).
AudioClip* SoundClip(const std::string& path);

// The engine parts content names: "SpriteRenderer" ("sprite", "size" as a world
// height or [w, h], "pivot", "pixelsPerUnit", "color", sorting), "AudioSource"
// ("clip", "volume", "loop") and "Rigidbody2D" ("bodyType" Dynamic / Kinematic /
// Static or "isKinematic", "gravityScale", "mass", "freezeRotation",
// "sleepingAllowed").
void RegisterEngineComponents();
