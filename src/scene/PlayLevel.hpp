#pragma once

#include <vector>

#include "scene/ComponentRegistry.hpp"
#include "scene/InGame.hpp"
#include "scene/PlayShip.hpp"

class BackButtonController;
class BackgroundScroll;
class BossWarning;
class Camera;
class Chicken;
class DVChickenManager;
class DVGameManager;
class DVLoadMap;
class EndLessMode;
class GameLoad;
class GameSetting;
class GameObject;
class LoadingManager;
class ReadyAniamation;
class Scene;
class TargetText;
class Text;
class TutorialScript;

// What the level side of the play scene is made of, for the code that builds
// the rest of the scene (ship, pages) and for tests.
struct PlayLevel {
    Camera* camera = nullptr;
    BackgroundScroll* background = nullptr;
    GameObject* templates = nullptr;  // inactive holder of the enemy templates
    std::vector<Chicken*> chickenTemplates;
    DVChickenManager* chickenManager = nullptr;
    DVGameManager* gameManager = nullptr;
    GameLoad* gameLoad = nullptr;
    DVLoadMap* director = nullptr;
    EndLessMode* endless = nullptr;  // the endless generator, from content/endless.json
    GameObject* canvas = nullptr;
    LoadingManager* loading = nullptr;
    ReadyAniamation* ready = nullptr;
    Text* waveBanner = nullptr;
    TargetText* targetText = nullptr;
    BossWarning* bossWarning = nullptr;  // announces the boss wave
    TutorialScript* tutorial = nullptr;
    GameSetting* settings = nullptr;             // applies the stored sound switch when play starts
    BackButtonController* backButton = nullptr;  // the back key's route to the topmost popup
    PlayShip ship;                               // the ship side: ship, gun, sparks, run control
    InGamePages inGame;                          // the display and the popups of a run
};

// Builds the level side of the play scene: camera, scrolling background, the
// chicken templates of content/templates/chickens.json under an inactive
// holder, the squadron manager, game manager, teardown holder and wave
// director, the named paths, the back key (BackButtonController, on the event
// system's object), and a UI canvas with the loading screen, ready
// animation, tutorial page, wave banner, score-milestone banner and boss
// warning (BuildFieldTexts); then the
// ship side (BuildPlayShip) and the sound switch (GameSetting, on the sound
// controller's object). A scene that already has a back-key controller or a
// sound switch keeps its own. Content
// problems go to `errors` (and the log); what could be built is built.
PlayLevel BuildPlayLevel(Scene& scene, ContentErrors& errors);

// Where the chicken templates are.
inline constexpr const char* kChickenTemplatesPath = "content/templates/chickens.json";
