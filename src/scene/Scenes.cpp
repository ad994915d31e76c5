#include "scene/Scenes.hpp"

#include "platform/app/SceneRegistry.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "scene/DemoScene.hpp"
#include "scene/FrontEnd.hpp"
#include "scene/PlayLevel.hpp"

void RegisterScenes() {
    // The game scene: the play field and the front end over it.
    SceneRegistry::Register("Main", [](Scene& scene) {
        scene.CreateAwakeObject("GameRoot");
        ContentErrors errors;  // logged; the scene runs with what it could build
        PlayLevel level = BuildPlayLevel(scene, errors);
        ContentErrors frontErrors;
        BuildFrontEnd(scene, level, frontErrors);
        for (const std::string& message : frontErrors.messages) Debug::LogError(message);
    });
    SceneRegistry::Register("Demo", BuildDemoScene);
}
