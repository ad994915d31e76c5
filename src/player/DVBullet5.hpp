#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

class GameObject;
class LineRenderer;

// The lightning weapon: every Duration seconds while active it strikes the
// ship's lightning target (or, with none in reach, upward off the screen) and
// draws a jagged midpoint-displacement bolt on its line renderer, and the same
// bolt, smoothed to every haloStride-th point, on its halo renderer when it has
// one (a wider, softer glow round it).
class DVBullet5 : public Cloneable<DVBullet5> {
public:
    GameObject* StartObject = nullptr;
    Vector3 StartPosition;            // offset from StartObject, or the absolute start without one
    float dame = 1;                   // damage per strike
    GameObject* EndObject = nullptr;  // last target
    GameObject* EffEnd = nullptr;     // placed where the bolt ends
    Vector3 EndPosition;
    std::int32_t Generations = 6;
    float Duration = 0.05f;
    float timer = 0;
    float ChaosFactor = 0.15f;
    bool ManualMode = false;
    std::int32_t Rows = 1;
    std::int32_t Columns = 1;
    LineRenderer* lineRenderer = nullptr;
    LineRenderer* haloRenderer = nullptr;
    std::int32_t haloStride = 8;
    std::vector<Vector3> segments;  // the bolt's points, start to end
    std::int32_t startIndex = 0;
    std::int32_t animationOffsetIndex = 0;
    std::int32_t animationPingPongDirection = 1;

    void Awake() override;
    void Update() override;
    void RemapReferences(CloneMap& map) override;

    // One strike.
    void Trigger();
    // Puts `segments` on the line renderer and their smoothed course on the halo.
    void DrawBolt();

    // Points of a bolt from s to e: 2^generations + 1 points, each midpoint moved
    // across its segment by at most the level's limit, which starts at
    // chaos × |e − s| and halves each level.
    static std::vector<Vector3> Bolt(Vector3 s, Vector3 e, int generations, float chaos);
};

// Holds a lightning template and the lightning weapons made from it.
class DVBulletController : public Cloneable<DVBulletController> {
public:
    DVBullet5* goBullet5 = nullptr;
    std::vector<DVBullet5*> listBullet;
};
