#pragma once

#include <string>
#include <vector>

#include "scene/ComponentRegistry.hpp"

class GameObject;
class Scene;

// Builds template objects from content files. A file holds
//
//   {"templates": [ {"name": "Chicken1", "tag": "Enemy", "layer": 8, "active": false,
//                    "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//                    "components": [ {"type": "DVChicken", "score": 100}, ... ],
//                    "children": [ { ...an object... } ] } ]}
//
// Templates are built under `parent` (an inactive holder keeps them out of play)
// and born (their creation reactions run), as objects of an authored scene are.
// Every problem is reported with the file and template it is in; a template with
// problems is still built from what could be read.
class TemplateLoader {
public:
    // Reads `path` (a resource path under the data directory) and builds its templates.
    static std::vector<GameObject*> LoadFile(Scene& scene, const std::string& path, GameObject* parent,
                                             ContentErrors& errors);
    // The same from text; `file` names it in messages.
    static std::vector<GameObject*> LoadText(Scene& scene, const std::string& text, const std::string& file,
                                             GameObject* parent, ContentErrors& errors);
};
