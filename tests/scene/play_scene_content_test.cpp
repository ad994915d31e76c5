/*
 * Checks what the play scene gets from its content files, how mistakes in such files are reported,
 * and how stored sound settings and the Escape key act in the finished scene. The first test
 * builds the level and compares templates with fixed values, and compares addresses to see that
 * the ship, managers and controllers point at those very templates. The mistakes test needs no
 * level: it loads one text full of faults and looks for each message. The remaining tests build
 * the level, tick it so that components start or read input, and look at the shared
 * SoundController and BackButtonController instances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "endless/GameController.hpp"
#include "endless/HappyNewYearEffect.hpp"
#include "enemies/ChickenDieEffect.hpp"
#include "enemies/DVChickenManager.hpp"
#include "frontend/BackButtonController.hpp"
#include "frontend/GameSetting.hpp"
#include "frontend/SoundController.hpp"
#include "level/GameLoad.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/store/SettingsStore.hpp"
#include "player/DVBullet.hpp"
#include "player/DVBulletManager.hpp"
#include "player/DVItem.hpp"
#include "player/DVPlayerController.hpp"
#include "player/DVRocket.hpp"
#include "player/ItemKinds.hpp"
#include "player/RocketHitEffect.hpp"
#include "scene/FireworkTint.hpp"
#include "scene/GameComponents.hpp"
#include "support/PlaySceneFixture.hpp"

namespace {
// Player input is switched on so that a tapped key reaches the scene, and each test decides when
// to build, as the sound test must store its setting first.
class PlaySceneContent : public support::PlaySceneFixture {
protected:
    PlaySceneContent() : PlaySceneFixture({.seed = 11, .playerInput = true, .buildInSetUp = false}) {}

    // The messages of loading `text` as a template file.
    std::vector<std::string> Load(const std::string& text) {
        // Registration comes before loading, since the loader has to know the component names in
        // the text.
        RegisterGameComponents();
        ContentErrors errors;
        GameObject& holder = scene.CreateAwakeObject("holder");
        // Templates go under an inactive holder, so a half-built one never takes part in the
        // scene.
        holder.SetActive(false);
        LoadGameTemplatesText(scene, text, "bad.json", &holder, errors);
        return errors.messages;
    }
};

// Gives -1 when the renderer or its sprite is missing, which no expected height equals, so lost
// art fails the comparison without a null access.
float Height(const SpriteRenderer* r) { return r && r->sprite ? r->sprite->size().y : -1; }

// Looks for a part of a message, so extra messages or a longer ending do not matter.
bool HasMessage(const std::vector<std::string>& messages, const std::string& part) {
    for (const std::string& m : messages) {
        if (m.find(part) != std::string::npos) return true;
    }
    return false;
}
}  // namespace

// The objects that once were built by code keep their shape and values now that
// they come from content files.
TEST_F(PlaySceneContent, ItemsShipBulletsRocketAndEffectsAreBuiltFromTheirTemplates) {
    ASSERT_TRUE(BuildLevel());
    const DVChickenManager& m = *level.chickenManager;

    // One `size` gives three expectations: the trigger radius is 0.4 of it, the solid box is 0.6
    // of it wide, and the sprite is as high as it unless `drawn` says otherwise. For goDuiGa, 0.45
    // gives a radius of 0.18, a box of 0.27 and a sprite of 0.549.
    struct ItemCase {
        DVItem* item;
        TypeItem kind;
        float size;
        bool thrown;      // falls, bounces and rests on the bottom edge
        float drawn = 0;  // sprite height when the art has a glow margin round the item; 0: `size`
    };
    const std::vector<ItemCase> items = {
        {m.goTrung, TypeItem::Trung, 0.42f, false},
        {m.goDuiGa, TypeItem::DuiGa, 0.45f, true, 0.549f},
        {m.goShit, TypeItem::Shit, 0.36f, false},
        {m.goBonus, TypeItem::BonusBullet, 0.6f, false},
        {m.goGold, TypeItem::Gold, 0.4f, true},
        {m.goSilver, TypeItem::Silver, 0.36f, true},
        {m.goThitGa1, TypeItem::ThitGa1, 0.5f, true, 0.61f},
        {m.goThitGa2, TypeItem::ThitGa2, 0.5f, true, 0.61f},
        {m.goBulletSpace, TypeItem::BulletSpace, 0.3f, false},
        {m.goBulletChicken9, TypeItem::BulletChicken9, 0.3f, false},
        {m.goHamberger, TypeItem::Hamberger, 0.5f, true, 0.61f},
    };
    for (const ItemCase& c : items) {
        ASSERT_NE(c.item, nullptr);
        const GameObject& o = c.item->gameObject();
        SCOPED_TRACE(o.name);
        EXPECT_EQ(c.item->typeItem, c.kind);
        EXPECT_FALSE(o.activeInHierarchy()) << "templates stay out of play";
        EXPECT_FLOAT_EQ(Height(o.GetComponent<SpriteRenderer>()), c.drawn > 0 ? c.drawn : c.size);
        ASSERT_NE(o.GetComponent<Rigidbody2D>(), nullptr);
        // This holds for the thrown kinds too: the template itself carries no gravity.
        EXPECT_EQ(o.GetComponent<Rigidbody2D>()->gravityScale(), 0);
        const auto* hit = o.GetComponent<CircleCollider2D>();
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->isTrigger());
        // Compared exactly, not with a tolerance, so the value in the content file must read as
        // the same float as this product.
        EXPECT_EQ(hit->radius(), c.size * 0.4f) << "the exact value the hit area always had";
        const auto* solid = o.GetComponent<BoxCollider2D>();
        // Works both ways: a thrown item must have the solid box and any other must not. The
        // circle is a trigger and only detects contact, so bouncing needs this second collider.
        ASSERT_EQ(solid != nullptr, c.thrown);
        if (solid) {
            EXPECT_EQ(solid->size().x, c.size * 0.6f);
            EXPECT_FLOAT_EQ(solid->bounciness(), 0.4f);
            EXPECT_FLOAT_EQ(solid->friction(), 0.6f);
        }
    }
    EXPECT_NE(m.goBonus->gameObject().GetComponent<bonusbullet>(), nullptr);
    EXPECT_NE(m.goGold->gameObject().GetComponent<CoinGold>(), nullptr);
    ASSERT_EQ(m.goBonus->transform().childCount(), 1u);
    // The bonus has one child picture, at order -1, so it is drawn behind pictures at order 0.
    EXPECT_EQ(m.goBonus->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>()->sortingOrder, -1);

    const DVPlayerController& ship = *level.ship.ship;
    EXPECT_EQ(ship.gameObject().tag, "Player");
    EXPECT_FALSE(ship.gameObject().activeSelf()) << "shown when a run starts";
    EXPECT_EQ(ship.DefaultPosition, (Vector3{0, -4.5f, 0}));
    // A single gun position, half a unit ahead of the ship's centre.
    ASSERT_EQ(ship.arrGun1.size(), 1u);
    EXPECT_FLOAT_EQ(ship.arrGun1[0]->localPosition.y, 0.5f);
    // The ship keeps its collider as a general type; the cast gives null for any other shape, and
    // the next check ties it to the ship's own object.
    const auto* hull = dynamic_cast<const PolygonCollider2D*>(ship._collider);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(&hull->gameObject(), &ship.gameObject());
    EXPECT_EQ(hull->points().size(), 5u);
    EXPECT_TRUE(hull->isTrigger());
    ASSERT_NE(ship.Animation, nullptr);
    EXPECT_TRUE(ship.Animation->skeletonData() && ship.Animation->skeletonData()->valid());
    EXPECT_EQ(ship.Animation->AnimationName(), "animation");
    ASSERT_NE(ship.goSafe, nullptr);
    EXPECT_EQ(ship.goSafe->tag, "Safe");
    EXPECT_FALSE(ship.goSafe->activeSelf());
    EXPECT_FLOAT_EQ(ship.goSafe->GetComponent<CircleCollider2D>()->radius(), 76.0f / 116);
    ASSERT_NE(ship.Particle, nullptr);
    // Two fields of the ship refer to one child: Duoi is the object and Particle is the particle
    // system on it.
    EXPECT_EQ(&ship.Particle->gameObject(), ship.Duoi);
    // In world space the particles stay where they were emitted, so they trail behind when the
    // ship moves.
    EXPECT_EQ(ship.Particle->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(ship.Particle->rateOverTime, 45);
    EXPECT_EQ(ship.Particle->blendMode, BlendMode::Additive);
    // Negative, about 0.55 below the ship's centre.
    EXPECT_FLOAT_EQ(ship.Duoi->transform().localPosition.y, -64.0f / 116);
    ASSERT_NE(ship.EffectDie, nullptr);
    EXPECT_FALSE(ship.EffectDie->activeSelf());
    ASSERT_NE(ship.trRocket, nullptr);
    EXPECT_FLOAT_EQ(ship.trRocket->localPosition.x, 1.05f);

    const DVBullet& bullet = *level.ship.bulletTemplate;
    // Addresses are compared here and for the rocket, spark and fireworks below: each user must
    // hold the loaded template itself, not another object with equal values.
    EXPECT_EQ(level.ship.bulletManager->bullet, &bullet);
    const auto* box = bullet.gameObject().GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), (Vector2{0.14f, 0.44f}));
    EXPECT_FLOAT_EQ(Height(bullet.gameObject().GetComponent<SpriteRenderer>()), 0.5f);

    const DVRocket& rocket = *level.ship.rocket.rocketTemplate;
    EXPECT_EQ(ship.goRocket, &rocket.gameObject());
    ASSERT_NE(rocket.goEff1, nullptr);
    EXPECT_EQ(rocket.goEff1->rateOverTime, 90);
    // The end colour has zero alpha, so the flame fades out as well as turning red.
    EXPECT_EQ(rocket.goEff1->colorEnd, (Color{1, 0.3f, 0.1f, 0}));
    ASSERT_NE(rocket.goEff, nullptr);
    // This effect has to be started by a call; with playOnAwake set it would go off as soon as a
    // rocket appears.
    EXPECT_FALSE(rocket.goEff->playOnAwake);
    ASSERT_EQ(rocket.goEff->bursts.size(), 2u);
    // The second burst follows the first by timing inside one system, 0.12 s after it starts, so
    // no other object is needed for it.
    EXPECT_FLOAT_EQ(rocket.goEff->bursts[1].time, 0.12f);
    EXPECT_EQ(rocket.goEff->bursts[1].count, 10);
    ASSERT_NE(rocket.goEff3, nullptr);
    EXPECT_NE(rocket.goEff3->GetComponent<RocketHitEffect>(), nullptr);
    // goEff1 names a child of the rocket, but goEff3 names another template, which therefore hangs
    // directly under the templates object. The loader reports the two kinds of name with different
    // messages, as the mistakes test shows.
    EXPECT_EQ(rocket.goEff3->transform().parent(), &level.templates->transform()) << "its own template";

    const ChickenDieEffect& spark = *level.ship.sparkTemplate;
    EXPECT_EQ(GameLoad::Instance->ChickenDieEffect, &spark.gameObject());
    const auto* sparks = spark.gameObject().GetComponent<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    ASSERT_EQ(sparks->bursts.size(), 1u);
    EXPECT_EQ(sparks->bursts[0].count, 10);
    EXPECT_EQ(sparks->shape, ParticleShape::Circle);
    ASSERT_NE(sparks->sprite, nullptr);
    // The spark's art is 0.3 units high. The size comes from the sprite itself, so wrongly scaled
    // art shows here.
    EXPECT_FLOAT_EQ(sparks->sprite->size().y, 0.3f);

    const HappyNewYearEffect& fireworks = *level.ship.fireworksTemplate;
    EXPECT_EQ(level.ship.controller->HappyNewYearEffect, &fireworks);
    const auto* tint = fireworks.gameObject().GetComponent<FireworkTint>();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->colors.size(), 5u);
    // The sparks of the fireworks drift downwards, as y points up.
    EXPECT_EQ(fireworks.gameObject().GetComponent<ParticleSystem>()->gravity, (Vector2{0, -1.2f}));
}

TEST_F(PlaySceneContent, MistakesInTheNewFieldsAreReportedWithFileAndTemplate) {
    // Five faulty templates are loaded in one go, which also shows that a fault in one does not
    // keep the later ones from being read. The polygon has two points where three are needed, the
    // box has no width, and the ship names a gun that is not among its children and has no
    // collider.
    const std::vector<std::string> messages = Load(R"({"templates":[
        {"name":"Spark","components":[{"type":"ParticleSystem","blendMode":"Glow","shape":"Star",
            "bursts":[{"time":-1,"count":3}],"sprite":"content/art/none.svg"}]},
        {"name":"Hull","components":[{"type":"PolygonCollider2D","points":[[0,0],[1,1]]},
            {"type":"BoxCollider2D","size":[0,1],"bounciness":-1}]},
        {"name":"Pickup","components":[{"type":"DVItem"},{"type":"Rigidbody2D"}]},
        {"name":"Rocket","components":[{"type":"DVRocket","goEff1":"Flame","goEff3":"Nowhere"}]},
        {"name":"Ship","components":[{"type":"DVPlayerController","arrGun1":["Gun"]},
            {"type":"FireworkTint","colors":[]}]}]})");
    // Each entry holds file, template, component and fault, so a content author can find the place
    // from the message alone. A fault in a list also gives its position, such as burst 0 or entry
    // 0.
    for (const char* expected : {
             "bad.json: Spark: ParticleSystem: field \"blendMode\" is \"Glow\", not one of Alpha, Additive",
             "bad.json: Spark: ParticleSystem: field \"shape\" is \"Star\", not one of Cone, Circle",
             "bad.json: Spark: ParticleSystem: burst 0: \"time\", \"count\" and \"interval\" must not be negative",
             "bad.json: Spark: ParticleSystem: the sprite \"content/art/none.svg\" cannot be read",
             "bad.json: Hull: PolygonCollider2D: \"points\" must be an array of at least 3 [x, y] points",
             "bad.json: Hull: BoxCollider2D: \"size\" must be greater than 0 both ways",
             "bad.json: Hull: BoxCollider2D: \"friction\" and \"bounciness\" must not be negative",
             "bad.json: Pickup: DVItem: no \"typeItem\"",
             "bad.json: Rocket: DVRocket: field \"goEff1\" names \"Flame\", which is not a child with a ParticleSystem",
             "bad.json: Rocket: DVRocket: field \"goEff3\" names \"Nowhere\", which is not a template of this file",
             "bad.json: Ship: DVPlayerController: field \"arrGun1\" entry 0 \"Gun\" is not a child",
             "bad.json: Ship: DVPlayerController: the ship's object has no collider",
             "bad.json: Ship: FireworkTint: \"colors\" must be a non-empty array",
         }) {
        EXPECT_TRUE(HasMessage(messages, expected)) << expected;
    }
}

// Sound switched off on the home screen stays off in play.
TEST_F(PlaySceneContent, AStoredSoundOffSilencesPlay) {
    // Stored before the level is built, as a player would have left it on an earlier screen.
    GameSetting::SetIsSound(false);
    ASSERT_TRUE(BuildLevel());
    ASSERT_NE(level.settings, nullptr);
    ASSERT_NE(SoundController::Instance, nullptr);
    scene.Tick(1.0f / 60);  // the settings object applies the stored switch when it starts
    // The one stored switch governs both effects and music.
    EXPECT_FALSE(SoundController::Instance->OnSound);
    EXPECT_FALSE(SoundController::Instance->OnMusic);
    // With the sound off, an effect must not create a source at all, and the background source
    // must not start. Both lists and sources are read after the calls, so a source that is merely
    // silent would fail.
    SoundController::PlaySoundEffect(SoundController::Instance->GunAttackSound, 1);
    SoundController::PlayBackgroundSound(SoundController::Instance->GamePlay, 1, true);
    EXPECT_TRUE(SoundController::Instance->Spawns.empty());
    EXPECT_FALSE(SoundController::Instance->BackgroundSound->isPlaying());
}

// The counterpart of the test before: the same call does add a source here, so the silence there
// comes from the switch and not from a missing clip. Nothing is stored first, so this also shows
// that sound is on by default.
TEST_F(PlaySceneContent, WithTheStoredSoundOnPlayIsHeard) {
    ASSERT_TRUE(BuildLevel());
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(SoundController::Instance->OnSound);
    EXPECT_TRUE(SoundController::Instance->OnMusic);
    SoundController::PlaySoundEffect(SoundController::Instance->GunAttackSound, 1);
    EXPECT_EQ(SoundController::Instance->Spawns.size(), 1u);
}

// Escape reaches the back-key controller of the play scene, which acts by the game state.
TEST_F(PlaySceneContent, EscapeRunsTheTopBackEntryExceptDuringPlay) {
    ASSERT_TRUE(BuildLevel());
    ASSERT_EQ(BackButtonController::Instance, level.backButton);
    GameObject& popup = scene.CreateAwakeObject("Popup");
    auto& back = popup.AddComponent<BackButtonEvent>();
    int closed = 0;
    // Counts calls in a local variable held by reference, so the entry must not be used after this
    // test returns.
    back.BackEvent = [&] { ++closed; };
    BackButtonController::AddBack(&back);

    struct Case {
        StateGame state;
        int closes;
    };
    // The entry runs in Pause and None only. In Play, Waiting and GameOver the press leaves it
    // alone.
    for (const Case c : {Case{StateGame::Play, 0}, Case{StateGame::Waiting, 0}, Case{StateGame::Pause, 1},
                         Case{StateGame::None, 1}, Case{StateGame::GameOver, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Cleared for each state, so an extra close in one case cannot hide a missing one in the
        // next.
        closed = 0;
        // Set before the tick, because the controller reads the key and the state during it.
        DVGameManager::stateGame = c.state;
        input.Tap(KeyCode::Escape);
        scene.Tick(1.0f / 60);
        DVGameManager::stateGame = c.state;  // whatever the tick did, the press was read in this state
        EXPECT_EQ(closed, c.closes);
    }
    // The controller is shared and keeps a pointer to the entry, so it is taken out before the
    // popup and the counter go away.
    BackButtonController::RemoveBack(&back);
}
