#pragma once

#include <array>
#include <vector>

#include "scene/ComponentRegistry.hpp"

class DVBulletBoss;
class GameObject;
class PatternBulletPool;
class Scene;
struct PlayLevel;

// What the boss side of the play scene is made of.
struct PlayBosses {
    // Boss templates by the level format's boss number 0-4 (nullptr where missing).
    std::array<GameObject*, 5> bossTemplates{};
    std::vector<DVBulletBoss*> bulletTemplates;
    PatternBulletPool* patternPool = nullptr;
};

// Builds the boss side: the templates of content/templates/bosses.json under
// the level's inactive template holder, the wave director's boss and
// boss-bullet lists, and the object pool of the pattern bullets. Call it
// before the director is awoken, which parks a copy of each boss bullet.
// Content problems go to `errors`.
PlayBosses BuildPlayBosses(Scene& scene, PlayLevel& level, ContentErrors& errors);

// Where the boss templates are.
inline constexpr const char* kBossTemplatesPath = "content/templates/bosses.json";
// The physics layer of boss bullets: they touch the ship, not one another or the enemies.
inline constexpr int kBossBulletLayer = 9;
