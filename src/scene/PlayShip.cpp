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
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/skeleton/SkeletonData.hpp"
#include "player/DVBullet.hpp"
#include "player/DVBulletManager.hpp"
#include "player/DVPlayerController.hpp"
#include "scene/PlayLevel.hpp"
#include "scene/SceneArt.hpp"

namespace {

// Sizes in world units: the ship art is 128 px drawn 1.1 units high, the other
// pieces keep that scale.
constexpr float kShipPixelsPerUnit = 116;
constexpr float kGunY = 58 / kShipPixelsPerUnit;      // the muzzle, above the ship centre
constexpr float kNozzleY = -64 / kShipPixelsPerUnit;  // the bottom of the engine nozzle
// Centre of the strip that parks bullets, just above the top of the field.
constexpr float kParkingY = 7.0f;

// Trail colour per ship, by ship index.
const std::vector<Color> kTrailColours{{1, 0.55f, 0.25f, 1}, {0.35f, 0.95f, 0.9f, 1}, {1, 0.78f, 0.35f, 1}};
// Hit-spark colour per bullet kind: yellow bolt, cyan needle, magenta orb.
const std::vector<Color> kSparkColours{{1, 0.9f, 0.35f, 1}, {0.4f, 0.9f, 1, 1}, {1, 0.4f, 0.85f, 1}};
// Colours the fireworks bursts take by turns at random.
const std::vector<Color> kFireworkColours{
    {1, 0.85f, 0.3f, 1}, {0.4f, 0.9f, 1, 1}, {1, 0.45f, 0.8f, 1}, {0.55f, 1, 0.45f, 1}, {1, 1, 1, 1}};

std::shared_ptr<Sprite> Art(const char* name, float worldHeight) { return ArtSprite(name, worldHeight); }

// Gives each fireworks burst a colour of its own when it is shown. Sits before
// the particle system on its object, so the burst is emitted in that colour.
class FireworkTint : public Cloneable<FireworkTint> {
public:
    void OnEnable() override {
        if (auto* particles = gameObject().GetComponent<ParticleSystem>()) {
            const int i = Random::Range(0, static_cast<int>(kFireworkColours.size()));
            particles->startColor = kFireworkColours[static_cast<std::size_t>(i)];
        }
    }
};

DVPlayerController& BuildShip(Scene& scene) {
    GameObject& root = scene.CreateObject("PhiThuyen");
    root.tag = "Player";
    root.transform().localPosition = {0, kShipStartY, 0};
    auto& ship = root.AddComponent<DVPlayerController>();
    ship.DefaultPosition = {0, kShipStartY, 0};

    // The hit area: the hull without the wing tips.
    auto& hull = root.AddComponent<PolygonCollider2D>();
    hull.SetPoints({{0, 0.42f}, {0.36f, -0.12f}, {0.16f, -0.4f}, {-0.16f, -0.4f}, {-0.36f, -0.12f}});
    hull.SetIsTrigger(true);
    ship._collider = &hull;

    GameObject& body = scene.CreateObject("Body", &root);
    auto& animation = body.AddComponent<SkeletonAnimation>();
    animation.SetSkeletonData(kShipSkeletons[0]);
    animation.PlayAnimation("animation", true);
    animation.SetSortingLayerName("Player");
    animation.sortingOrder = 1;
    ship.Animation = &animation;

    GameObject& gun = scene.CreateObject("GunPoint", &root);
    gun.transform().localPosition = {0, kGunY, 0};
    ship.arrGun1 = {&gun.transform()};

    // The exhaust trail behind the nozzle; it is left in the world as the ship moves.
    GameObject& tail = scene.CreateObject("Duoi", &root);
    tail.transform().localPosition = {0, kNozzleY, 0};
    tail.transform().localEulerAngles = {0, 0, 180};  // emits downwards
    auto& trail = tail.AddComponent<ParticleSystem>();
    trail.simulationSpace = ParticleSimulationSpace::World;
    trail.rateOverTime = 45;
    trail.startLifetime = {0.25f, 0.45f};
    trail.startSpeed = {1.5f, 2.5f};
    trail.startSize = {0.12f, 0.2f};
    trail.angle = 8;
    trail.radius = 0.08f;
    trail.sizeOverLifetime = true;
    trail.colorOverLifetime = true;
    trail.blendMode = BlendMode::Additive;
    trail.sortingLayerID = SortingLayer::Player;
    trail.sortingOrder = -2;
    ship.Duoi = &tail;
    ship.Particle = &trail;

    // The shield bubble, centred on the ship; it blocks what falls on it.
    GameObject& shield = scene.CreateObject("Safe", &root);
    shield.tag = "Safe";
    AddSprite(shield, Art("shield", 160 / kShipPixelsPerUnit), SortingLayer::Player, 2);
    auto& bubble = shield.AddComponent<CircleCollider2D>();
    bubble.SetRadius(76 / kShipPixelsPerUnit);
    bubble.SetIsTrigger(true);
    shield.SetActive(false);
    ship.goSafe = &shield;

    GameObject& explosion = scene.CreateObject("EffectDie", &root);
    AddSprite(explosion, Art("explosion", 1.8f), SortingLayer::Effect, 0);
    explosion.SetActive(false);
    ship.EffectDie = &explosion;

    root.SetActive(false);  // shown when a run starts
    scene.Awaken(root);
    return ship;
}

DVBullet& BuildBulletTemplate(Scene& scene, GameObject& holder) {
    GameObject& o = scene.CreateObject("DVBullet", &holder);
    AddSprite(o, Art("bullet_1", 0.5f), SortingLayer::Player, -1);
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize({0.14f, 0.44f});
    box.SetIsTrigger(true);
    auto& bullet = o.AddComponent<DVBullet>();
    scene.Awaken(o);
    return bullet;
}

ChickenDieEffect& BuildSparkTemplate(Scene& scene, GameObject& holder) {
    GameObject& o = scene.CreateObject("ChickenDieEffect", &holder);
    auto& spark = o.AddComponent<ChickenDieEffect>();
    auto& p = o.AddComponent<ParticleSystem>();
    p.duration = 0.5f;
    p.looping = false;
    p.rateOverTime = 0;
    p.bursts = {{.time = 0, .count = 10}};
    p.startLifetime = {0.2f, 0.45f};
    p.startSpeed = {1.5f, 4.5f};
    p.startSize = {0.1f, 0.24f};
    p.startRotation = {0, 90};
    p.rotationSpeed = {-180, 180};
    p.drag = 2;
    p.shape = ParticleShape::Circle;
    p.radius = 0.05f;
    p.sizeOverLifetime = true;
    p.colorOverLifetime = true;
    p.sprite = Art("spark", 0.3f);
    p.blendMode = BlendMode::Additive;
    scene.Awaken(o);
    return spark;
}

HappyNewYearEffect& BuildFireworksTemplate(Scene& scene, GameObject& holder) {
    GameObject& o = scene.CreateObject("HappyNewYearEffect", &holder);
    auto& effect = o.AddComponent<HappyNewYearEffect>();
    o.AddComponent<FireworkTint>();
    auto& p = o.AddComponent<ParticleSystem>();
    p.duration = 1;
    p.looping = false;
    p.rateOverTime = 0;
    p.bursts = {{.time = 0, .count = 60}};
    p.startLifetime = {0.9f, 1.6f};
    p.startSpeed = {1.5f, 3.5f};
    p.startSize = {0.12f, 0.28f};
    p.gravity = {0, -1.2f};
    p.drag = 1.2f;
    p.simulationSpace = ParticleSimulationSpace::World;
    p.shape = ParticleShape::Circle;
    p.radius = 0.05f;
    p.sizeOverLifetime = true;
    p.sizeEnd = 0.3f;
    p.colorOverLifetime = true;
    p.sprite = Art("firework_star", 0.3f);
    p.blendMode = BlendMode::Additive;
    scene.Awaken(o);
    return effect;
}

}  // namespace

PlayShip BuildPlayShip(Scene& scene, PlayLevel& level, ContentErrors& errors) {
    PlayShip out;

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
            level.gameManager->SpineAnim.push_back(std::move(data));
        }
    }

    GameObject* holder = level.templates;
    if (!holder) {
        holder = &scene.CreateObject("Templates");
        holder->SetActive(false);
        scene.Awaken(*holder);
    }
    out.bulletTemplate = &BuildBulletTemplate(scene, *holder);
    out.sparkTemplate = &BuildSparkTemplate(scene, *holder);
    out.fireworksTemplate = &BuildFireworksTemplate(scene, *holder);
    if (level.gameLoad) {
        level.gameLoad->ChickenDieEffect = &out.sparkTemplate->gameObject();
        level.gameLoad->ChickenDieEffectColor = kSparkColours;
    }

    GameObject& gunObject = scene.CreateObject("DVBulletManager");
    out.bulletManager = &gunObject.AddComponent<DVBulletManager>();
    out.bulletManager->bullet = out.bulletTemplate;
    out.bulletManager->SpriteBullets = {Art("bullet_1", 0.5f), Art("bullet_2", 0.5f), Art("bullet_3", 0.5f)};
    scene.Awaken(gunObject);

    // Bullets that leave the top of the field are parked on this strip.
    GameObject& parking = scene.CreateObject("BulletParking");
    parking.tag = "BulletManager";
    parking.transform().localPosition = {0, kParkingY, 0};
    auto& strip = parking.AddComponent<BoxCollider2D>();
    strip.SetSize({20, 0.6f});
    strip.SetIsTrigger(true);
    scene.Awaken(parking);
    out.bulletParking = &parking;

    out.ship = &BuildShip(scene);
    out.rocket = BuildPlayRocket(scene, level, *holder, *out.ship);

    GameObject& control = scene.CreateObject("GameController");
    out.controller = &control.AddComponent<GameController>();
    out.controller->Player = out.ship;
    out.controller->ObjBackground = level.background ? &level.background->gameObject() : nullptr;
    out.controller->HappyNewYearEffect = out.fireworksTemplate;
    out.controller->ColorShips = kTrailColours;
    scene.Awaken(control);
    return out;
}
