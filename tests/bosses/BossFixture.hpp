/*
 * Keeps one bullet template and one pool for each test and builds bosses from components on
 * demand. SetUp must have run first, since the patterns point at the bullet template made there.
 * BossTemplate assembles and awakens a boss under the template holder; SpawnBoss takes an instance
 * of it, initialises it and puts it in the field. The clock scale and the pool's Instance are
 * static, so TearDown resets them before the base fixture takes its part down.
 */
#pragma once

// A boss built by hand inside the small play scene of PlayFixture: a body with
// every animation name and a collider tagged "Enemy", a health bar, a hidden
// explosion, a score, an explosion sound and two pattern controllers that fire
// rings of pattern bullets from the library's pool.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bosses/BossBulletKinds.hpp"
#include "bosses/BossScore.hpp"
#include "bosses/PatternBullet.hpp"
#include "bosses/PatternBulletPool.hpp"
#include "bosses/PatternClock.hpp"
#include "bosses/PatternShotController.hpp"
#include "enemies/PlayFixture.hpp"
#include "frontend/GameSetting.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/skeleton/SkeletonData.hpp"

namespace bosses {

// Parsed once and shared by the bosses of the whole process. The animations have a name and a
// duration of 1 but no tracks, so they can be selected while nothing moves.
inline std::shared_ptr<const SkeletonData> BossSkeleton() {
    static const std::shared_ptr<const SkeletonData> data = SkeletonData::Parse(R"({
        "parts": [ { "name": "body" } ],
        "animations": {
            "100%": {"duration": 1, "tracks": {}}, "100%-fire": {"duration": 1, "tracks": {}},
            "60%": {"duration": 1, "tracks": {}}, "60%-fire": {"duration": 1, "tracks": {}},
            "30%": {"duration": 1, "tracks": {}}, "30%-fire": {"duration": 1, "tracks": {}},
            "10%": {"duration": 1, "tracks": {}}, "10%-fire": {"duration": 1, "tracks": {}},
            "hit": {"duration": 1, "tracks": {}}, "nomal": {"duration": 1, "tracks": {}},
            "animation": {"duration": 1, "tracks": {}}
        }
    })",
                                                                                "test boss");
    return data;
}

class BossFixture : public play::PlayFixture {
protected:
    // The scene owns the objects behind these two pointers; SetUp sets them anew for each test.
    GameObject* bulletTemplate = nullptr;
    PatternBulletPool* pool = nullptr;
    std::unique_ptr<AudioClip> blast;

    void SetUp() override {
        PlayFixture::SetUp();
        PatternClock::timeScale = 1;
        GameSetting::SetIsSound(true);
        blast = std::make_unique<AudioClip>("blast", std::vector<std::int16_t>(44100, 1000));

        GameObject& poolObject = scene.CreateAwakeObject("PatternBulletPool");
        pool = &poolObject.AddComponent<PatternBulletPool>();

        // Carries three bullet components at once, so whichever of them a boss asks for is there.
        bulletTemplate = &scene.CreateObject("BossBullet", templates);
        bulletTemplate->AddComponent<DVBulletBoss>();
        bulletTemplate->AddComponent<bulletBoss3>();
        bulletTemplate->AddComponent<PatternBullet>();
        bulletTemplate->AddComponent<CircleCollider2D>().SetIsTrigger(true);
        scene.Awaken(*bulletTemplate);
    }

    void TearDown() override {
        // Cleared so that the next test does not find the pool of this test's scene.
        PatternBulletPool::Instance = nullptr;
        PatternClock::timeScale = 1;
        PlayFixture::TearDown();
    }

    const PatternBullet& BulletTemplate() const { return *bulletTemplate->GetComponent<PatternBullet>(); }

    // A ring of `count` bullets every `delay` seconds.
    ShotPattern Ring(int count = 8, float delay = 0.5f) const {
        ShotPattern p;
        p.kind = ShotKind::Ring;
        // Points at the template's own component, so a pattern must not be used after the scene is
        // gone.
        p.bullet = &BulletTemplate();
        p.bulletCount = count;
        p.speed = 2;
        p.volleyDelay = delay;
        return p;
    }

    // A boss template of kind K under the template holder; `score` on its BossScore.
    template <class K>
    K& BossTemplate(int score = 500, float maxHealth = 1000) {
        // The children, the health and the patterns are filled in before Awaken at the end, so the
        // components wake with their references set.
        GameObject& o = scene.CreateObject("Boss", templates);
        K& boss = o.AddComponent<K>();
        boss.MaxHealth = maxHealth;
        o.AddComponent<BossScore>().Score = score;
        o.AddComponent<AudioSource>().clip = blast.get();

        GameObject& body = scene.CreateObject("body", &o);
        body.tag = "Enemy";
        boss.skAni = &body.AddComponent<SkeletonAnimation>(BossSkeleton());
        body.AddComponent<CircleCollider2D>().SetIsTrigger(true);
        GameObject& bar = scene.CreateObject("Fill", &o);
        boss.spriteHealth = &bar.transform();
        GameObject& eff = scene.CreateObject("Eff", &o);
        boss.Eff = &eff.AddComponent<ParticleSystem>();
        // Compiled only for boss kinds that have a goShotList; the others are built without
        // pattern controllers.
        if constexpr (requires { boss.goShotList; }) {
            for (int i = 0; i < 2; ++i) {
                GameObject& entry = scene.CreateObject("Pattern" + std::to_string(i), &o);
                // The rings have 6 and 8 bullets, so a test can tell by the count which pattern
                // fired.
                entry.AddComponent<PatternShotController>().patterns = {Ring(6 + 2 * i)};
                boss.goShotList.push_back(&entry);
            }
        }
        scene.Awaken(o);
        return boss;
    }

    // A boss of kind K taken from its pool and initialised, as the wave director does.
    template <class K>
    K& SpawnBoss(int score = 500, float maxHealth = 1000) {
        K& boss = BossTemplate<K>(score, maxHealth).Spawn();
        boss.Init();
        // Set after Init, so the boss stands at (0, 2) whatever Init does with its position.
        boss.transform().SetPosition({0, 2, 0});
        return boss;
    }

    // Expects an AudioSource on the boss object itself, where BossTemplate puts it.
    static bool Playing(const Component& boss) { return boss.gameObject().GetComponent<AudioSource>()->isPlaying(); }
    static const std::string& Animation(const SkeletonAnimation* body) { return body->AnimationName(); }
    static std::size_t PowerUps() { return bonusbullet::SpawnedObjects().size(); }
};

}  // namespace bosses
