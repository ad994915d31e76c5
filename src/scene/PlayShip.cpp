/*
 * Builds the player's side of the scene: sound, ship skeletons, bullets, effects, the ship, its
 * rocket and the run controller. Templates are loaded under the level's inactive holder, then
 * passed to the objects that use them before those objects are awakened. The ship comes late
 * because the rocket and the controller both need it, and a bare stand-by object takes its place
 * when its template fails. The level parts it wires into may be null, and each is tested first.
 */
#include "scene/PlayShip.hpp"

#include <memory>
#include <string>

#include "endless/GameController.hpp"
#include "endless/HappyNewYearEffect.hpp"
#include "enemies/ChickenDieEffect.hpp"
#include "frontend/SoundController.hpp"
#include "level/BackgroundScroll.hpp"
#include "level/DVGameManager.hpp"
#include "level/GameLoad.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/skeleton/SkeletonData.hpp"
#include "player/DVBullet.hpp"
#include "player/DVBulletManager.hpp"
#include "player/DVPlayerController.hpp"
#include "scene/GameComponents.hpp"
#include "scene/PlayLevel.hpp"
#include "scene/SceneArt.hpp"

namespace {

// Centre of the strip that parks bullets, just above the top of the field.
constexpr float kParkingY = 7.0f;

// Trail colour per ship, by ship index.
const std::vector<Color> kTrailColours{{1, 0.55f, 0.25f, 1}, {0.35f, 0.95f, 0.9f, 1}, {1, 0.78f, 0.35f, 1}};
// Hit-spark colour per bullet kind: yellow bolt, cyan needle, magenta orb.
const std::vector<Color> kSparkColours{{1, 0.9f, 0.35f, 1}, {0.4f, 0.9f, 1, 1}, {1, 0.4f, 0.85f, 1}};

std::shared_ptr<Sprite> Art(const char* name, float worldHeight) { return ArtSprite(name, worldHeight); }

}  // namespace

PlayShip BuildPlayShip(Scene& scene, PlayLevel& level, ContentErrors& errors) {
    PlayShip out;

    // An existing sound controller is left alone, and out.sound then stays null; the catalogue is
    // loaded here only for a new one.
    if (!scene.FindObjectOfType<SoundController>(true)) {
        GameObject& audio = scene.CreateObject("SoundController");
        out.sound = &audio.AddComponent<SoundController>();
        scene.Awaken(audio);
        out.sound->LoadCatalogue();
    }

    if (level.gameManager) {
        level.gameManager->SpineAnim.clear();
        for (const char* path : kShipSkeletons) {
            std::shared_ptr<const SkeletonData> data = SkeletonData::Load(path);
            if (!data->valid()) errors.Add(std::string(path) + ": the ship skeleton did not load");
            // Skeleton data that failed to load is still added, so that a ship's index in
            // SpineAnim stays its index in kShipSkeletons.
            level.gameManager->SpineAnim.push_back(std::move(data));
        }
    }

    GameObject* holder = level.templates;
    // A level without a template holder gets one here, switched off before use. From this point
    // `holder` is never null, which lets it be passed by reference to BuildPlayRocket.
    if (!holder) {
        holder = &scene.CreateObject("Templates");
        holder->SetActive(false);
        scene.Awaken(*holder);
    }
    out.bulletTemplate = FirstTemplateWith<DVBullet>(LoadGameTemplates(scene, kBulletTemplatesPath, holder, errors),
                                                     kBulletTemplatesPath, "DVBullet", errors);
    // The effects content is loaded once and searched twice, as the sparks and the fireworks are
    // told apart by the component they carry.
    const std::vector<GameObject*> effects = LoadGameTemplates(scene, kEffectTemplatesPath, holder, errors);
    out.sparkTemplate = FirstTemplateWith<ChickenDieEffect>(effects, kEffectTemplatesPath, "ChickenDieEffect", errors);
    out.fireworksTemplate =
        FirstTemplateWith<HappyNewYearEffect>(effects, kEffectTemplatesPath, "HappyNewYearEffect", errors);
    if (level.gameLoad && out.sparkTemplate) {
        // Sparks are wired as a pair: without a spark template GameLoad keeps both its effect and
        // its colours as they were.
        level.gameLoad->ChickenDieEffect = &out.sparkTemplate->gameObject();
        level.gameLoad->ChickenDieEffectColor = kSparkColours;
    }

    GameObject& gunObject = scene.CreateObject("DVBulletManager");
    out.bulletManager = &gunObject.AddComponent<DVBulletManager>();
    out.bulletManager->bullet = out.bulletTemplate;
    // One sprite per bullet kind, in the same order as kSparkColours; a new kind needs an entry in
    // both.
    out.bulletManager->SpriteBullets = {Art("bullet_1", 0.5f), Art("bullet_2", 0.5f), Art("bullet_3", 0.5f)};
    scene.Awaken(gunObject);

    // Bullets that leave the top of the field are parked on this strip.
    GameObject& parking = scene.CreateObject("BulletParking");
    parking.tag = "BulletManager";
    parking.transform().localPosition = {0, kParkingY, 0};
    auto& strip = parking.AddComponent<BoxCollider2D>();
    // The strip is 0.6 high around y = 7, so it covers 6.7 to 7.3, and 20 wide, so it reaches from
    // x = -10 to 10. As a trigger it notices bullets without pushing them.
    strip.SetSize({20, 0.6f});
    strip.SetIsTrigger(true);
    scene.Awaken(parking);
    out.bulletParking = &parking;

    // The ship is loaded without a parent, unlike the templates above: it is the object that is
    // played, and under the inactive holder it would be inactive too.
    out.ship = FirstTemplateWith<DVPlayerController>(LoadGameTemplates(scene, kShipTemplatePath, nullptr, errors),
                                                     kShipTemplatePath, "DVPlayerController", errors);
    if (!out.ship) {
        // Play needs a ship: a bare one keeps the scene running while the content is mended.
        GameObject& bare = scene.CreateObject("PhiThuyen");
        bare.tag = "Player";
        // Switched off before the controller is added, so the bare ship has no active behaviour;
        // it only makes sure that out.ship is not null for the rocket and the controller below.
        bare.SetActive(false);
        out.ship = &bare.AddComponent<DVPlayerController>();
        scene.Awaken(bare);
    }
    out.rocket = BuildPlayRocket(scene, level, *holder, *out.ship, errors);

    GameObject& control = scene.CreateObject("GameController");
    out.controller = &control.AddComponent<GameController>();
    // All fields are set before Awaken. The background and the fireworks may be null here, the
    // ship may not.
    out.controller->Player = out.ship;
    out.controller->ObjBackground = level.background ? &level.background->gameObject() : nullptr;
    out.controller->HappyNewYearEffect = out.fireworksTemplate;
    out.controller->ColorShips = kTrailColours;
    scene.Awaken(control);
    return out;
}
