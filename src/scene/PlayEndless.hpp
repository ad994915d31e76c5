#pragma once

#include <functional>
#include <string>

#include "scene/ComponentRegistry.hpp"

class Chicken;
class EndLessMode;
class Scene;
class Shit;
struct PlayLevel;

// Where the endless generator's content is.
inline constexpr const char* kEndlessContentPath = "content/endless.json";

// Finds the templates an endless content file names: a chicken template by its
// name in chickens.json, the projectile by its name in items.json.
struct EndlessLookups {
    std::function<Chicken*(const std::string& name)> chicken;
    std::function<Shit*(const std::string& name)> projectile;
};

// Fills `mode` from the endless content document `text` (`file` names it in
// messages): the template lists per kind, the four path lists (each path's
// mirror image is its points with x negated, unless the path gives "flip"),
// the projectile, the tuning fields and the switch of the fifth kind. Every
// problem goes to `errors` as "FILE: message"; among them a path list too short
// for the turns that reserve from it at once, and a spawner without templates.
// What could be read is kept.
void ReadEndlessContent(const std::string& text, const std::string& file, const EndlessLookups& lookups,
                        EndLessMode& mode, ContentErrors& errors);

// Builds the endless generator of the play scene from content/endless.json,
// with the chicken templates of `level` and its falling-object templates.
EndLessMode* BuildPlayEndless(Scene& scene, PlayLevel& level, ContentErrors& errors);
