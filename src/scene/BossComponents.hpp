#pragma once

#include <string>
#include <vector>

#include "scene/ComponentRegistry.hpp"

class GameObject;
class Scene;

// The boss side's component types as content names them, with their fields:
// the boss kinds ("DVBoss", "DVBoss1" ... "DVBoss6") and "BossScore", the boss
// bullets ("DVBulletBoss", "bulletBoss2" ... "bulletBoss6", "PatternBullet"),
// the pattern emitter "PatternShotController", and "SpriteRenderer" and
// "AudioSource" for their looks and sounds. A field that names a child of the
// template ("skAni": "body") is resolved once the template is built; a
// pattern's "bullet" names another template of the same file. Boss template
// files load with LoadGameTemplates once these are registered.
//
//   {"type": "DVBoss3", "MaxHealth": 800, "skAni": "body", "Eff": "Eff",
//    "spriteHealth": "HealthBar/Fill", "goShotList": ["Pattern0", "Pattern1"]}
//   {"type": "PatternShotController", "loop": true, "startDelay": 0.5, "patterns": [
//      {"kind": "spiral", "bullet": "BossBulletStar", "bulletCount": 5, "angle": 180,
//       "spiralStep": 13, "speed": 2.1, "repeats": 18, "volleyDelay": 0.24, "endDelay": 1}]}
//
// A pattern's "kind" is one of fan, ring, spiral, aimedBurst, randomSpread,
// wave, homing; its other fields are those of ShotPattern, by the same names.
void RegisterBossComponents();
