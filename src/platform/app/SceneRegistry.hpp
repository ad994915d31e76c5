#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Scene;

// Scenes are builder functions registered by name, like scenes authored in an
// editor: loading one runs its builder on an empty Scene.
class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;
    static void Register(std::string name, Builder builder);
    // Builds the named scene into `scene`; false (with a log line) if unknown.
    static bool Build(std::string_view name, Scene& scene);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};
