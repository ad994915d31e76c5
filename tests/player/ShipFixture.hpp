#pragma once

// The play scene of the enemy tests with the ship's gun, a bullet template,
// scripted input and a helper that builds an enemy with an "Enemy" hitbox child.

#include "enemies/ChickenDieEffect.hpp"
#include "enemies/PlayFixture.hpp"
#include "platform/core/Messages.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "player/DVBullet.hpp"
#include "player/DVBulletManager.hpp"

namespace play {

// Records the damage it is sent by name.
class DamageProbe : public Cloneable<DamageProbe>, public HitReceiver {
public:
    std::vector<float> hits;
    void OnHit(float damage) override { hits.push_back(damage); }
};

class ShipFixture : public PlayFixture {
protected:
    ScriptedInput input;
    DVBulletManager* gun = nullptr;
    DVBullet* bulletTemplate = nullptr;
    ChickenDieEffect* sparkTemplate = nullptr;

    void SetUp() override {
        PlayFixture::SetUp();
        Input::Reset();
        Input::SetSource(&input);
        GameData::BulletInfors = {{"a", 1}, {"b", 1}, {"c", 1}};
        GameData::DefaultTime = 1.2f;
        DVPlayerController::Id = 0;

        GameObject& bulletObject = scene.CreateObject("DVBullet", templates);
        bulletTemplate = &bulletObject.AddComponent<DVBullet>();
        GameObject& sparkObject = scene.CreateObject("ChickenDieEffect", templates);
        sparkTemplate = &sparkObject.AddComponent<ChickenDieEffect>();
        sparkObject.AddComponent<ParticleSystem>();
        scene.Awaken(bulletObject);
        scene.Awaken(sparkObject);
        gameLoad->ChickenDieEffect = &sparkObject;
        gameLoad->ChickenDieEffectColor = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};

        GameObject& gunObject = scene.CreateAwakeObject("DVBulletManager");
        gun = &gunObject.AddComponent<DVBulletManager>();
        gun->bullet = bulletTemplate;

        ship->btnRocket = rocketButton;
        ship->DefaultPosition = {0, -4, 0};
    }

    void TearDown() override {
        Input::SetSource(nullptr);
        Input::Reset();
        GameData::PlayMode = 0;
        PlayFixture::TearDown();
    }

    // An object receiving "OnHit" at `pos` with a child collider tagged `tag`; returns the collider.
    BoxCollider2D& Target(DamageProbe*& probe, Vector3 pos, const char* tag = "Enemy") {
        GameObject& o = scene.CreateAwakeObject("target");
        o.transform().SetPosition(pos);
        probe = &o.AddComponent<DamageProbe>();
        GameObject& box = scene.CreateAwakeObject("hitbox", &o);
        box.tag = tag;
        return box.AddComponent<BoxCollider2D>();
    }

    // Screen pixel of a world point.
    static Vector2 Screen(Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

}  // namespace play
