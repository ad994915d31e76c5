/*
 * Builds the rocket template and the round button that fires it. The template goes to the ship,
 * while the button goes to the ship, the game manager and the returned struct, so all three refer
 * to the same object. Either part can be missing without stopping the other: the template if the
 * content is bad, the button if the level has no canvas.
 */
#include "scene/PlayRocket.hpp"

#include "level/DVGameManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/DVPlayerController.hpp"
#include "player/DVRocket.hpp"
#include "scene/GameComponents.hpp"
#include "scene/PlayLevel.hpp"
#include "scene/SceneArt.hpp"

namespace {
// The size of the rocket button in canvas units.
constexpr float kButtonSize = 120;
}  // namespace

PlayRocket BuildPlayRocket(Scene& scene, PlayLevel& level, GameObject& templates, DVPlayerController& ship,
                           ContentErrors& errors) {
    PlayRocket out;
    out.rocketTemplate = FirstTemplateWith<DVRocket>(LoadGameTemplates(scene, kRocketTemplatesPath, &templates, errors),
                                                     kRocketTemplatesPath, "DVRocket", errors);
    if (out.rocketTemplate) ship.goRocket = &out.rocketTemplate->gameObject();

    if (level.canvas) {
        GameObject& o = scene.CreateObject("BtnRocket", level.canvas);
        o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {kButtonSize, kButtonSize}, {});
        auto& face = o.AddComponent<Image>(ArtSprite("button_round"));
        GameObject& icon = scene.CreateObject("Icon", &o);
        // The icon box is 36 by 90 units on a button of 120 (120 * 0.3 and 120 * 0.75);
        // preserveAspect keeps the rocket from being stretched to fill it.
        icon.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {kButtonSize * 0.3f, kButtonSize * 0.75f}, {});
        icon.AddComponent<Image>(ArtSprite("rocket")).preserveAspect = true;
        auto& button = o.AddComponent<Button>();
        button.targetGraphic = &face;
        button.onClick.AddListener([] {
            // The manager is looked up at each press, so the listener holds no pointer that could
            // outlive it.
            if (DVGameManager::Instance) DVGameManager::Instance->ClickButtonRocket();
        });
        o.SetActive(false);
        scene.Awaken(o);
        out.button = &button;
        ship.btnRocket = &button;
        if (level.gameManager) level.gameManager->btnRocket = &button;
    }
    return out;
}
