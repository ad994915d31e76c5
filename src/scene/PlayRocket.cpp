#include "scene/PlayRocket.hpp"

#include "level/DVGameManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SortingLayer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/DVPlayerController.hpp"
#include "player/DVRocket.hpp"
#include "player/RocketHitEffect.hpp"
#include "scene/PlayLevel.hpp"
#include "scene/SceneArt.hpp"

namespace {
// The rocket art is 32 x 96 px, drawn 0.9 units long; its nozzle is near the bottom.
constexpr float kRocketLength = 0.9f;
constexpr float kNozzleY = -0.42f;
// Where the button shows beside the ship, and its size in canvas units.
constexpr float kButtonOffsetX = 1.05f;
constexpr float kButtonSize = 120;

ParticleSystem& FlameTrail(Scene& scene, GameObject& rocket) {
    GameObject& o = scene.CreateObject("Flame", &rocket);
    o.transform().localPosition = {0, kNozzleY, 0};
    o.transform().localEulerAngles = {0, 0, 180};  // emits backwards
    auto& p = o.AddComponent<ParticleSystem>();
    p.simulationSpace = ParticleSimulationSpace::World;
    p.rateOverTime = 90;
    p.startLifetime = {0.15f, 0.3f};
    p.startSpeed = {2, 4};
    p.startSize = {0.15f, 0.3f};
    p.angle = 10;
    p.sizeOverLifetime = true;
    p.colorOverLifetime = true;
    p.colorStart = {1, 0.8f, 0.35f, 1};
    p.colorEnd = {1, 0.3f, 0.1f, 0};
    p.sprite = ArtSprite("spark", 0.3f);
    p.blendMode = BlendMode::Additive;
    p.sortingLayerID = SortingLayer::Player;
    p.sortingOrder = -1;
    return p;
}

// The big burst over the whole field: fireballs, then sparks flying out.
ParticleSystem& BigExplosion(Scene& scene, GameObject& rocket) {
    GameObject& o = scene.CreateObject("Explosion", &rocket);
    auto& p = o.AddComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 1.2f;
    p.rateOverTime = 0;
    p.bursts = {{.time = 0, .count = 14}, {.time = 0.12f, .count = 10}};
    p.startLifetime = {0.5f, 1.1f};
    p.startSpeed = {2, 9};
    p.startSize = {1.2f, 2.6f};
    p.startRotation = {0, 360};
    p.rotationSpeed = {-90, 90};
    p.drag = 2.5f;
    p.shape = ParticleShape::Circle;
    p.radius = 0.4f;
    p.sizeOverLifetime = true;
    p.sizeStart = 0.6f;
    p.sizeEnd = 1.4f;
    p.colorOverLifetime = true;
    p.colorEnd = {1, 0.5f, 0.2f, 0};
    p.sprite = ArtSprite("explosion", 1.0f);
    p.sortingLayerID = SortingLayer::Effect;
    o.SetActive(false);
    return p;
}

// The small burst shown on each enemy the blast hits; pooled, it parks itself.
GameObject& SmallExplosion(Scene& scene, GameObject& templates) {
    GameObject& o = scene.CreateObject("RocketHit", &templates);
    AddSprite(o, ArtSprite("explosion_small", 0.9f), SortingLayer::Effect, 1);
    o.AddComponent<RocketHitEffect>();
    return o;
}
}  // namespace

PlayRocket BuildPlayRocket(Scene& scene, PlayLevel& level, GameObject& templates, DVPlayerController& ship) {
    PlayRocket out;
    GameObject& rocket = scene.CreateObject("DVRocket", &templates);
    AddSprite(rocket, ArtSprite("rocket", kRocketLength), SortingLayer::Player, 0);
    auto& behaviour = rocket.AddComponent<DVRocket>();
    behaviour.goEff1 = &FlameTrail(scene, rocket);
    behaviour.goEff = &BigExplosion(scene, rocket);
    behaviour.goEff3 = &SmallExplosion(scene, templates);
    scene.Awaken(rocket);
    out.rocketTemplate = &behaviour;
    ship.goRocket = &rocket;

    GameObject& beside = scene.CreateObject("RocketPoint", &ship.gameObject());
    beside.transform().localPosition = {kButtonOffsetX, 0, 0};
    scene.Awaken(beside);
    ship.trRocket = &beside.transform();

    if (level.canvas) {
        GameObject& o = scene.CreateObject("BtnRocket", level.canvas);
        o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {kButtonSize, kButtonSize}, {});
        auto& face = o.AddComponent<Image>(ArtSprite("button_round"));
        GameObject& icon = scene.CreateObject("Icon", &o);
        icon.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {kButtonSize * 0.3f, kButtonSize * 0.75f}, {});
        icon.AddComponent<Image>(ArtSprite("rocket")).preserveAspect = true;
        auto& button = o.AddComponent<Button>();
        button.targetGraphic = &face;
        button.onClick.AddListener([] {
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
