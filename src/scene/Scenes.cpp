#include "scene/Scenes.hpp"

#include "platform/app/SceneRegistry.hpp"
#include "platform/core/Scene.hpp"
#include "scene/DemoScene.hpp"
#include "scene/PlayLevel.hpp"

void RegisterScenes() {
    // The game scene; its managers, templates and pages are added as they are built.
    SceneRegistry::Register("Main", [](Scene& scene) {
        scene.CreateAwakeObject("GameRoot");
        ContentErrors errors;  // logged by the builder; the scene runs with what it could build
        BuildPlayLevel(scene, errors);
    });
    SceneRegistry::Register("Demo", BuildDemoScene);
}
