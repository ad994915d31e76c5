/*
 * Assembles a scene that plays by itself. The game objects hang under one root, the button and
 * texts under a canvas, and each tree is configured first and woken last, so that the components'
 * Start methods find their fields and positions set. After that small behaviours drive it: Update
 * moves bolts and pickups, endless coroutines time shots, flinches and sparks, and a looping tween
 * sways the ships and the formation. The button's click handler answers input. Sounds go through
 * the shared SoundController instance, whose presence is tested first.
 */
#include "scene/DemoScene.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "frontend/SoundController.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/BackgroundScroller.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {
// Gives a height and a width of 0, so the art keeps its own aspect.
std::shared_ptr<Sprite> Art(const char* name, float worldHeight) {
    SpriteOptions o;
    o.worldSize = {0, worldHeight};
    return Sprite::Load(std::string("content/art/") + name + ".svg", o);
}

SpriteRenderer& AddSprite(GameObject& o, std::shared_ptr<Sprite> sprite, const char* layer, int order = 0) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.SetSortingLayerName(layer);
    r.sortingOrder = order;
    return r;
}

// A ship that fires a bolt upward every few tenths of a second.
class DemoGun : public Cloneable<DemoGun> {
public:
    std::shared_ptr<Sprite> bullet;
    float period = 0.25f;

    void Start() override { StartCoroutine(Fire()); }
    void Update() override {
        // Bolts past y = 7 are switched off, not destroyed, and Fire takes them up again. The
        // field ends at 6.4, so a bolt half a unit tall is out of sight by then.
        for (std::size_t i = 0; i < bolts_.size(); ++i) {
            GameObject* b = bolts_[i];
            if (!b->activeSelf()) continue;
            b->transform().localPosition.y += 9.0f * Time::deltaTime;
            if (b->transform().localPosition.y > 7) b->SetActive(false);
        }
    }

private:
    // Waits first, so the ship's first shot comes one period after Start. The loop does not end by
    // itself.
    Task Fire() {
        for (;;) {
            co_await WaitForSeconds(period);
            GameObject* bolt = nullptr;
            for (GameObject* b : bolts_) {
                if (!b->activeSelf()) bolt = b;
            }
            // The pool grows only when all its bolts are in flight. A flight from y = -3.7 to 7 at
            // speed 9 lasts about 1.2 seconds, so a period of 0.22 needs about six bolts.
            if (!bolt) {
                // Made awake, because it is born during play, and without a parent, so that it
                // flies straight up instead of swaying with the ship.
                bolt = &scene().CreateAwakeObject("bolt");
                AddSprite(*bolt, bullet, "Player", -1);
                bolts_.push_back(bolt);
            }
            // The ship's world position fits as a local one because the bolt has no parent.
            bolt->transform().localPosition = transform().position() + Vector3{0, 0.5f, 0};
            bolt->SetActive(true);
            SoundController::PlaySoundEffect(
                SoundController::Instance ? SoundController::Instance->GunAttackSound : nullptr, 0.15f);
        }
    }
    std::vector<GameObject*> bolts_;
};

// Sways its object sideways for ever.
class DemoSway : public Cloneable<DemoSway> {
public:
    float amplitude = 0.5f;
    // Takes the starting x as the middle of the swing: it jumps to the left end, then the tween
    // runs to the right end and back for ever. A ship at -2.4 with amplitude 0.5 moves between
    // -2.9 and -1.9, 1.6 seconds each way.
    void Start() override {
        const float x = transform().localPosition.x;
        transform().localPosition.x = x - amplitude;
        Tweens::LocalMoveX(transform(), x + amplitude, 1.6f).SetEase(Ease::InSine).SetLoops(-1, LoopType::Yoyo);
    }
};

// Pickups drifting down the field, turning as they fall, and starting again at the top.
class DemoFaller : public Cloneable<DemoFaller> {
public:
    float speed = 1.5f;
    float spin = 90;
    void Update() override {
        Transform& t = transform();
        t.localPosition.y -= speed * Time::deltaTime;
        t.localEulerAngles.z += spin * Time::deltaTime;
        // Recycles the pickup just outside the field with a new column and speed; its spin is
        // kept.
        if (t.localPosition.y < -7) {
            t.localPosition = {Random::Range(-3.2f, 3.2f), 7.0f, 0};
            speed = Random::Range(1.0f, 2.5f);
        }
    }
};

// A chicken of the formation: flaps, and flinches now and then as if hit.
class DemoChicken : public Cloneable<DemoChicken> {
public:
    float offset = 0;
    void Start() override { StartCoroutine(Flinch()); }

private:
    Task Flinch() {
        auto* body = gameObject().GetComponent<SkeletonAnimation>();
        // The offset spreads the first flinches: the first chicken waits 1 second, the tenth 1 + 9
        // * 0.37 = 4.33. The cycle after that is 2.65 seconds for all, so they stay out of step.
        co_await WaitForSeconds(1.0f + offset);
        for (;;) {
            body->PlayAnimation("hit", false);
            co_await WaitForSeconds(0.15f);
            body->PlayAnimation("animation", true);
            co_await WaitForSeconds(2.5f);
        }
    }
};

// Sparks now and then somewhere in the upper field.
class DemoSparks : public Cloneable<DemoSparks> {
public:
    ParticleSystem* sparks = nullptr;
    void Start() override { StartCoroutine(Loop()); }
    // Points a clone at its own particle system instead of the original's.
    void RemapReferences(CloneMap& map) override { map.Remap(sparks); }

private:
    Task Loop() {
        static constexpr std::array<Color, 3> colours{Color{1, 0.85f, 0.3f}, Color{0.4f, 0.9f, 1},
                                                      Color{1, 0.4f, 0.8f}};
        for (int i = 0;; ++i) {
            co_await WaitForSeconds(0.7f);
            // The emitter is placed and coloured before Emit, so the settings apply to this burst.
            sparks->transform().localPosition = {Random::Range(-2.5f, 2.5f), Random::Range(1.0f, 4.5f), 0};
            sparks->startColor = colours[static_cast<std::size_t>(i) % colours.size()];
            sparks->Emit(40);
        }
    }
};
// Counts clicks of the demo button and shows the count.
class DemoClicks : public Cloneable<DemoClicks> {
public:
    Text* label = nullptr;
    int clicks = 0;
    void RemapReferences(CloneMap& map) override { map.Remap(label); }
    void Clicked() {
        ++clicks;
        if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ItemUpgrade, 1);
        label->text = "<color=#FFE14DFF>" + std::to_string(clicks) + "</color> CLICKS";
        // An earlier punch may still be running; stopping it and restoring scale 1 first keeps
        // quick clicks from building on a half-scaled button.
        Tweens::Kill(transform());
        transform().localScale = {1, 1, 1};
        Tweens::PunchScale(transform(), {0.2f, 0.2f, 0}, 0.3f);
    }
};

Text& AddText(Scene& scene, GameObject& parent, const char* name, std::string text, float size, Vector2 anchor,
              Vector2 rectSize, Vector2 at) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Place(anchor, rectSize, at);
    auto& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = TextAnchor::MiddleCenter;
    return t;
}

void BuildDemoUi(Scene& scene) {
    GameObject& events = scene.CreateObject("EventSystem");
    events.AddComponent<EventSystem>();
    scene.Awaken(events);

    GameObject& canvasObj = scene.CreateObject("Canvas");
    canvasObj.AddComponent<RectTransform>();
    canvasObj.AddComponent<Canvas>();
    canvasObj.AddComponent<CanvasGroup>();

    AddText(scene, canvasObj, "Title", "STAR<color=#4DE1FFFF>COOP</color>", 84, {0.5f, 1}, {700, 120}, {0, -90});
    AddText(scene, canvasObj, "Subtitle",
            "Lift your finger: time slows <color=#FF6FB5FF>down</color>. Eat <color=#FFB347FF>drumsticks</color> "
            "for rockets!",
            30, {0.5f, 1}, {640, 100}, {0, -180});

    GameObject& button = scene.CreateObject("PlayButton", &canvasObj);
    button.AddComponent<RectTransform>().Place({0.5f, 0}, {260, 260}, {0, 420});
    button.AddComponent<Image>().sprite = Art("button_round", 1);
    auto& b = button.AddComponent<Button>();
    b.transition = ButtonTransition::Scale;
    Text& label = AddText(scene, button, "Label", "TAP ME", 40, {0.5f, 0.5f}, {240, 80}, {0, 0});
    auto& clicks = button.AddComponent<DemoClicks>();
    // Must be set before the first click, since Clicked writes through it.
    clicks.label = &label;
    // Captures a reference to a component on the same object as the button, so the handler and its
    // target live and go together.
    b.onClick.AddListener([&clicks] { clicks.Clicked(); });
    scene.Awaken(canvasObj);
}
}  // namespace

void BuildDemoScene(Scene& scene) {
    GameObject& root = scene.CreateObject("Demo");

    GameObject& camera = scene.CreateObject("Main Camera", &root);
    camera.AddComponent<Camera>();

    GameObject& sky = scene.CreateObject("Starfield", &root);
    auto& bg = sky.AddComponent<BackgroundScroller>();
    bg.sprite = Art("background_starfield", 12.8f);
    bg.scrollSpeed = {0, 0.05f};

    GameObject& audio = scene.CreateObject("SoundController", &root);
    audio.AddComponent<SoundController>();

    // Paired by index with bullets; the loop runs over ships, so a new ship needs a bullet too.
    const std::array<const char*, 3> ships{"ship_rivet_hawk", "ship_zephyr_moth", "ship_copper_finch"};
    const std::array<const char*, 3> bullets{"bullet_1", "bullet_2", "bullet_3"};
    for (std::size_t i = 0; i < ships.size(); ++i) {
        GameObject& ship = scene.CreateObject(ships[i], &root);
        ship.transform().localPosition = {-2.4f + 2.4f * static_cast<float>(i), -4.2f, 0};
        AddSprite(ship, Art(ships[i], 1.1f), "Player", 1);
        GameObject& flame = scene.CreateObject("flame", &ship);
        flame.transform().localPosition = {0, -0.62f, 0};
        AddSprite(flame, Art("ship_flame", 0.55f), "Player", 0);
        // Sway side to side; started once the object is born.
        ship.AddComponent<DemoSway>().amplitude = 0.5f + 0.2f * static_cast<float>(i);
        auto& gun = ship.AddComponent<DemoGun>();
        gun.bullet = Art(bullets[i], 0.5f);
        // Periods of 0.22, 0.28 and 0.34 seconds keep the three ships from firing in step.
        gun.period = 0.22f + 0.06f * static_cast<float>(i);
    }

    const std::array<const char*, 5> pickups{"coin_gold", "coin_silver", "drumstick", "egg", "coin_gold"};
    for (std::size_t i = 0; i < pickups.size(); ++i) {
        GameObject& p = scene.CreateObject(pickups[i], &root);
        // The five pickups step from (-3, 2) to (3, 6), so they do not fall side by side.
        p.transform().localPosition = {-3.0f + 1.5f * static_cast<float>(i), 2.0f + static_cast<float>(i), 0};
        AddSprite(p, Art(pickups[i], 0.5f), "Default");
        auto& f = p.AddComponent<DemoFaller>();
        f.speed = 1.0f + 0.3f * static_cast<float>(i);
        f.spin = i % 2 ? 120.0f : -80.0f;
    }

    // A small formation of chickens in the three skins, swaying together.
    GameObject& formation = scene.CreateObject("Formation", &root);
    formation.transform().localPosition = {0, 3.6f, 0};
    // The sway sits on the parent, so the chickens move as one and keep their places in the grid.
    formation.AddComponent<DemoSway>().amplitude = 0.4f;
    const std::array<const char*, 3> skins{"white", "brown", "red"};
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 5; ++col) {
            GameObject& c = scene.CreateObject("chicken", &formation);
            c.transform().localPosition = {-2.6f + 1.3f * static_cast<float>(col), -1.3f * static_cast<float>(row), 0};
            auto& body = c.AddComponent<SkeletonAnimation>();
            body.SetSkeletonData("content/skeletons/chicken.json");
            // Steps through the skins along diagonals: row 0 is white, brown, red, white, brown,
            // and row 1 starts at brown.
            body.SetSkin(skins[static_cast<std::size_t>(row + col) % skins.size()]);
            body.PlayAnimation("animation", true);
            body.SetSortingLayerName("Enemy");
            c.AddComponent<DemoChicken>().offset = 0.37f * static_cast<float>(row * 5 + col);
        }
    }

    GameObject& sparkObj = scene.CreateObject("Sparks", &root);
    auto& sparks = sparkObj.AddComponent<ParticleSystem>();
    sparks.sprite = Art("spark", 0.3f);
    // No steady stream: the sparks come from the Emit calls of DemoSparks.
    sparks.rateOverTime = 0;
    sparks.looping = true;
    sparks.startLifetime = {0.4f, 0.9f};
    sparks.startSpeed = {1.5f, 4.0f};
    sparks.startSize = {0.12f, 0.3f};
    sparks.angle = 180;
    sparks.gravity = {0, -3};
    sparks.colorOverLifetime = true;
    sparks.colorEnd = Color::white().WithAlpha(0);
    sparks.blendMode = BlendMode::Additive;
    sparks.SetSortingLayerName("Effect");
    sparkObj.AddComponent<DemoSparks>().sparks = &sparks;

    BuildDemoUi(scene);
    scene.Awaken(root);
    // Stands after Awaken(root), which wakes the controller created above; LoadCatalogue then
    // comes before GamePlay is read.
    if (SoundController::Instance) {
        SoundController::Instance->LoadCatalogue();
        SoundController::PlayBackgroundSound(SoundController::Instance->GamePlay, 0.5f, true);
    }
}
