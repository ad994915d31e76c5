#include "scene/Scenes.hpp"

#include "platform/app/SceneRegistry.hpp"
#include "platform/core/Scene.hpp"
#include "scene/DemoScene.hpp"

void RegisterScenes() {
    // The game scene; its managers, templates and pages are added as they are built.
    SceneRegistry::Register("Main", [](Scene& scene) { scene.CreateAwakeObject("GameRoot"); });
    SceneRegistry::Register("Demo", BuildDemoScene);
}
