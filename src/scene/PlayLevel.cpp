/*
 * Assembles the play scene step by step and returns pointers to its main parts. Templates come
 * first, then the managers that use them, then the canvas, the game manager and wave director, and
 * last the ship, the in-game pages and the sound switch. Later steps read fields of the PlayLevel
 * that earlier ones filled, so the order of the calls is part of the design. Two process-wide
 * hooks, for a failed level load and for the ready animation, find their targets through the
 * active scene when they are called. Problems gather in one error list, which is logged at the end
 * without stopping the build.
 */
#include "scene/PlayLevel.hpp"

#include "enemies/Chicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "frontend/BackButtonController.hpp"
#include "frontend/GamePage.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/GameSetting.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/PopupSkipLevelPage.hpp"
#include "frontend/SoundController.hpp"
#include "level/BackgroundScroll.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/FloatingScores.hpp"
#include "level/GameLoad.hpp"
#include "level/LevelErrorPanel.hpp"
#include "level/LoadingManager.hpp"
#include "level/PathRegistry.hpp"
#include "level/ReadyAniamation.hpp"
#include "level/SlowMotionCue.hpp"
#include "level/TutorialScript.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/render/BackgroundScroller.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/skeleton/SkeletonData.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "player/DVPlayerController.hpp"
#include "scene/FieldTexts.hpp"
#include "scene/GameComponents.hpp"
#include "scene/PlayBosses.hpp"
#include "scene/PlayEndless.hpp"
#include "scene/PlayItems.hpp"
#include "scene/PlayRocks.hpp"
#include "scene/UiKit.hpp"

namespace {
constexpr const char* kChickenSkeleton = "content/skeletons/chicken.json";

std::shared_ptr<Sprite> Art(const char* name) { return Sprite::Load(std::string("content/art/") + name + ".svg"); }

// Creates a child of `parent` with its rectangle already placed; callers add the visible component
// to the object it returns.
GameObject& Widget(Scene& scene, const char* name, GameObject& parent, Vector2 anchor, Vector2 size, Vector2 pos) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Place(anchor, size, pos);
    return o;
}

Text& Label(Scene& scene, const char* name, GameObject& parent, const char* text, float fontSize, Vector2 anchor,
            Vector2 size, Vector2 pos) {
    Text& t = Widget(scene, name, parent, anchor, size, pos).AddComponent<Text>(text);
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
    return t;
}

// Builds the loading screen hidden and wires its bar, tips, glow and running figure into the
// LoadingManager, which drives them from then on. The caller awakens the whole canvas afterwards,
// so the fields are set by then.
LoadingManager& BuildLoadingScreen(Scene& scene, GameObject& canvas) {
    GameObject& screen = scene.CreateObject("LoadingScreen", &canvas);
    screen.AddComponent<RectTransform>().Stretch();
    screen.AddComponent<CanvasGroup>();
    screen.AddComponent<Image>().color = {0.03f, 0.04f, 0.1f, 1};
    LoadingManager& loading = screen.AddComponent<LoadingManager>();

    GameObject& frame = Widget(scene, "BarFrame", screen, {0.5f, 0.3f}, {540, 34}, {});
    frame.AddComponent<Image>().color = {0.15f, 0.18f, 0.3f, 1};
    GameObject& bar = scene.CreateObject("Bar", &frame);
    auto& barRect = bar.AddComponent<RectTransform>();
    // Anchor and pivot both sit on the left edge, so the bar grows to the right when its width
    // changes. It starts at width 0, 10 units inside a frame 540 wide; a width of 520 therefore
    // fills it with the same margin on the right.
    barRect.anchorMin = barRect.anchorMax = {0, 0.5f};
    barRect.pivot = {0, 0.5f};
    barRect.sizeDelta = {0, 24};
    barRect.SetAnchoredPosition({10, 0});
    bar.AddComponent<Image>().color = {0.3f, 0.88f, 1, 1};
    loading.imgProgress = &barRect;
    loading.txtTips = &Label(scene, "Tips", screen, "", 30, {0.5f, 0.2f}, {620, 140}, {});
    Label(scene, "Title", screen, "LOADING", 56, {0.5f, 0.62f}, {600, 90}, {});

    GameObject& effect = Widget(scene, "Effect", screen, {0.5f, 0.3f}, {600, 80}, {});
    effect.AddComponent<Image>().color = {0.3f, 0.88f, 1, 0.15f};
    loading.ObjEffect = &effect;

    // The figure runs in the world behind the screen's title; any chicken skin will do.
    GameObject& figure = scene.CreateObject("LoadingFigure", &screen);
    auto& ani = figure.AddComponent<SkeletonAnimation>();
    ani.SetSkeletonData(kChickenSkeleton);
    ani.PlayAnimation("animation", true);
    ani.SetSortingLayerName("UI");
    loading.Ani = &ani;
    // The list is filled only if the skeleton loaded, so it never receives a null entry from here.
    if (ani.skeletonData()) loading.Animations = {ani.skeletonData()};
    screen.SetActive(false);
    return loading;
}

// Builds the tutorial page hidden, with its title, text and button handed to the TutorialScript.
// Both texts start empty because the wording is held in the script's string lists.
TutorialScript& BuildTutorial(Scene& scene, GameObject& canvas) {
    GameObject& page = scene.CreateObject("TutorialPage", &canvas);
    page.AddComponent<RectTransform>().Stretch();
    page.AddComponent<Image>().color = {0, 0, 0, 0.7f};
    auto& group = page.AddComponent<CanvasGroup>();
    auto& tutorial = page.AddComponent<TutorialScript>();
    tutorial.CanvasGroup = &group;
    // Str1 and Str2 go together by position: "ROCKETS", the third title, belongs to the drumstick
    // text, the third body. Add or remove entries in both lists at once.
    tutorial.Str1 = {"MOVE", "SLOW DOWN", "ROCKETS"};
    tutorial.Str2 = {"Drag anywhere to steer the ship. It fires on its own.",
                     "Lift your finger and time slows down: use it to slip between eggs.",
                     "Drumsticks fill the rocket counter. A rocket clears the whole field."};
    ui::LabelStyle title;
    title.size = 64;
    title.color = Color::white();
    title.display = true;
    tutorial.TxtTitle = &ui::Label(scene, "Title", page, "", {0.5f, 0.62f}, {640, 100}, {}, title);
    ui::LabelStyle body;
    body.size = 34;
    tutorial.TxtContent = &ui::Label(scene, "Content", page, "", {0.5f, 0.5f}, {600, 200}, {}, body);
    // The script adds its own click listener to the button.
    tutorial.ButtonSkip =
        &ui::TextButton(scene, "ButtonSkip", page, ui::Face::Gold, "NEXT", {0.5f, 0.3f}, {400, 112}, {}, [] {});
    page.SetActive(false);
    return tutorial;
}
// A dark panel over everything that tells why a level could not be loaded.
LevelErrorPanel& BuildLevelErrorPanel(Scene& scene, GameObject& canvas) {
    // The panel is hidden at the end of this method, and the load-failure hook in BuildPlayLevel
    // later finds it by type, so no pointer to it has to be kept in PlayLevel.
    GameObject& panel = scene.CreateObject("LevelErrorPanel", &canvas);
    panel.AddComponent<RectTransform>().Stretch();
    panel.AddComponent<Image>().color = {0.05f, 0.02f, 0.1f, 0.9f};
    auto& errorPanel = panel.AddComponent<LevelErrorPanel>();
    Text& message = Label(scene, "Message", panel, "", 30, {0.5f, 0.5f}, {640, 900}, {});
    message.wrap = true;
    errorPanel.message = &message;
    panel.SetActive(false);
    return errorPanel;
}
}  // namespace

// The pointers in the returned PlayLevel refer to objects that live in `scene`, so they must not
// be used once that scene is gone. Some members may be null when content is bad, for example a
// rejected template; callers should test those before use.
PlayLevel BuildPlayLevel(Scene& scene, ContentErrors& errors) {
    // Component types are registered before the first template is loaded, since the templates are
    // made of these components.
    RegisterGameComponents();
    PlayLevel level;

    GameObject& camera = scene.CreateAwakeObject("Main Camera");
    camera.tag = "MainCamera";
    level.camera = &camera.AddComponent<Camera>();
    camera.AddComponent<FloatingScores>().fontFile = ui::DisplayFont();
    camera.AddComponent<SlowMotionCue>().sprite = Art("vignette_slowmo");

    GameObject& sky = scene.CreateObject("Background");
    auto& scroller = sky.AddComponent<BackgroundScroller>();
    scroller.sprite = Sprite::Load("content/art/background_starfield.svg", {.worldSize = {12.8f, 0}});
    level.background = &sky.AddComponent<BackgroundScroll>();
    level.background->Mesh = &scroller;
    scene.Awaken(sky);

    if (!PathRegistry::Instance().LoadResource()) errors.Add("content/paths.json: the named paths did not load");

    // Templates stay out of play under an inactive holder; the pools copy them.
    level.templates = &scene.CreateObject("Templates");
    // The holder is switched off before anything is loaded under it, so no template is ever active
    // in the scene, not even while the rest is being built.
    level.templates->SetActive(false);
    scene.Awaken(*level.templates);
    // Two views of the same content are kept: `chickens` holds the loaded objects and
    // chickenTemplates the checked Chicken list. Both are needed when the wave director is filled
    // below.
    const std::vector<GameObject*> chickens = LoadGameTemplates(scene, kChickenTemplatesPath, level.templates, errors);
    level.chickenTemplates = CheckChickenTemplates(chickens, kChickenTemplatesPath, errors);

    GameObject& managerObject = scene.CreateObject("DVChickenManager");
    level.chickenManager = &managerObject.AddComponent<DVChickenManager>();
    level.chickenManager->ChickenSkins = {"white", "brown", "red"};
    // These egg sprites are in place while the manager awakens; BuildItemTemplates then replaces
    // them with versions of a set size.
    level.chickenManager->spriteEggBreak = Art("egg_broken");
    level.chickenManager->spriteItems = {Art("egg")};
    scene.Awaken(managerObject);
    // This holder needs no switch of its own: as a child of the inactive "Templates" object it is
    // inactive too. The manager must exist by now, because the item templates are written into its
    // fields, and BuildPlayRocks later reads goBulletSpace from there.
    GameObject& items = scene.CreateObject("ItemTemplates", level.templates);
    BuildItemTemplates(scene, items, *level.chickenManager, errors);

    GameObject& load = scene.CreateObject("GameLoad");
    level.gameLoad = &load.AddComponent<GameLoad>();
    level.gameLoad->ThienThanchSpawn = &scene.CreateObject("ThienThanchSpawn", &load);
    scene.Awaken(load);

    // The UI: loading screen, ready animation, tutorial, banners; the event
    // system hands presses to its buttons (and tells the ship which presses are its).
    // The back key (Escape, Android back) is routed with the other input, to the
    // topmost open popup.
    GameObject& events = scene.CreateAwakeObject("EventSystem");
    events.AddComponent<EventSystem>();
    // The argument `true` makes the search include inactive objects, so a controller on a hidden
    // object is kept instead of getting a second one beside it.
    level.backButton = scene.FindObjectOfType<BackButtonController>(true);
    if (!level.backButton) level.backButton = &events.AddComponent<BackButtonController>();
    GameObject& canvas = scene.CreateObject("LevelCanvas");
    canvas.AddComponent<Canvas>().sortingOrder = 10;
    level.canvas = &canvas;
    // The banners must be built before the game manager, which is given waveBanner below, and
    // before the in-game page, which is given the ready animation.
    const FieldTexts texts = BuildFieldTexts(scene, canvas);
    level.waveBanner = texts.waveBanner;
    level.targetText = texts.praise;
    level.bossWarning = texts.warning;
    level.ready = texts.ready;
    level.tutorial = &BuildTutorial(scene, canvas);
    BuildLevelErrorPanel(scene, canvas);
    // The hooks are process-wide: they look the panel up when called, so they never
    // point into a scene that is gone.
    DVLoadMap::OnLevelLoadFailed = [](const std::string& message) {
        Scene* active = Scene::active();
        if (LevelErrorPanel* panel = active ? active->FindObjectOfType<LevelErrorPanel>(true) : nullptr) {
            panel->Show(message);
        } else {
            // With no scene or no panel there is nowhere to show the message, so the program ends
            // with exit code 1 instead of staying in a level that did not load.
            Application::Quit(1);
        }
    };
    level.loading = &BuildLoadingScreen(scene, canvas);
    // One call awakens the canvas with everything built on it so far. The rocket button is added
    // to the canvas later and is awakened on its own by BuildPlayRocket.
    scene.Awaken(canvas);
    // The page manager is optional here: without one the tutorial is still built and can be
    // reached through the returned PlayLevel.
    if (PageManager::Instance) PageManager::Instance->TutorialScript = level.tutorial;

    GameObject& gm = scene.CreateObject("DVGameManager");
    level.gameManager = &gm.AddComponent<DVGameManager>();
    // The banner, loading screen and background are assigned before Awaken, so the game manager
    // finds them when it wakes up.
    level.gameManager->TxtWave = level.waveBanner;
    level.gameManager->loadingManager = level.loading;
    level.gameManager->goBg = &sky;
    scene.Awaken(gm);

    GameObject& directorObject = scene.CreateObject("DVLoadMap");
    directorObject.transform().localPosition = {0, 4.2f, 0};
    level.director = &directorObject.AddComponent<DVLoadMap>();
    for (std::size_t i = 0; i < level.chickenTemplates.size(); ++i) {
        level.director->listChicken.push_back(level.chickenTemplates[i]);
        // The two director lists run in parallel, so each index gets an entry in both. If the
        // checked list is the longer one, say 8 entries against 5 loaded objects, indexes 5 to 7
        // get null and the lists stay the same length.
        level.director->arrChicken.push_back(i < chickens.size() ? chickens[i] : nullptr);
    }
    // Bosses are added between filling the director and awakening it, so the director wakes up
    // with its chickens and bosses in place.
    BuildPlayBosses(scene, level, errors);
    scene.Awaken(directorObject);
    // Read back because the boss step and the awakening have both had access to the director's
    // list since it was filled; from here on PlayLevel and the director hold the same pointers.
    level.chickenTemplates = level.director->listChicken;
    // This has to follow the director's awakening and the item templates: it arms entry 6 of both
    // chicken lists with the manager's space projectile.
    BuildPlayRocks(scene, level, errors);
    // The endless generator takes its chickens from level.chickenTemplates and its projectile from
    // the item templates, so both must be final by now.
    level.endless = BuildPlayEndless(scene, level, errors);

    // The ship plays the ready animation after the first touch, then starts the waves.
    DVPlayerController::ReadyEffect = [](std::function<void()> done) {
        Scene* active = Scene::active();
        if (ReadyAniamation* ready = active ? active->FindObjectOfType<ReadyAniamation>(true) : nullptr) {
            ready->RunEffect(std::move(done));
        } else {
            // Without a ready animation the callback runs at once; if it were dropped, the waves
            // would not start.
            done();
        }
    };

    // The ship side uses the template holder, game manager, GameLoad, background and canvas built
    // above, and it fills level.ship, whose rocket button the next line passes to the in-game
    // pages.
    level.ship = BuildPlayShip(scene, level, errors);
    level.inGame = BuildInGamePages(scene, level.ship.rocket.button);
    if (level.inGame.page) level.inGame.page->ReadyAniamation = level.ready;
    // After a win or a defeat the back key still closes the snapshot view and the skip offer.
    if (level.backButton && level.inGame.popup && level.inGame.popup->ObjScreenshot) {
        level.backButton->AllowedAfterPlay.push_back(level.inGame.popup->ObjScreenshot);
    }
    if (level.backButton && level.inGame.skip)
        level.backButton->AllowedAfterPlay.push_back(&level.inGame.skip->gameObject());
    // The stored sound switch reaches the sound controller when play starts; the
    // switch sits with the controller it drives.
    level.settings = scene.FindObjectOfType<GameSetting>(true);
    if (!level.settings) {
        GameObject* host = SoundController::Instance ? &SoundController::Instance->gameObject() : nullptr;
        // If no sound controller is registered, the switch gets an object of its own, so
        // level.settings is set in every case.
        if (!host) {
            host = &scene.CreateObject("GameSetting");
            scene.Awaken(*host);
        }
        level.settings = &host->AddComponent<GameSetting>();
    }

    // The whole list is logged, including messages that the caller had already put in `errors`
    // before this call.
    for (const std::string& message : errors.messages) Debug::LogError(message);
    return level;
}
