/*
 * Assembles the lightning bolt from two line renderers that share one sprite and differ in width,
 * colour and sorting order. The core sits on the bolt's own object and the halo on a child.
 */
#include "scene/LightningLook.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SortingLayer.hpp"
#include "platform/render/Sprite.hpp"
#include "player/DVBullet5.hpp"

namespace {
LineRenderer& Strip(GameObject& o, float width, Color start, Color end, int order) {
    auto& line = o.AddComponent<LineRenderer>();
    line.sprite = Sprite::Load("content/art/beam_glow.svg");
    line.blendMode = BlendMode::Additive;
    line.SetWidth(width);
    line.startColor = start;
    line.endColor = end;
    line.sortingLayerID = SortingLayer::Player;
    line.sortingOrder = order;
    return line;
}
}  // namespace

DVBullet5& BuildLightning(Scene& scene, GameObject* parent) {
    GameObject& o = scene.CreateObject("Bullet5", parent);
    // The halo is drawn first, under the core; it thins a little towards the far end.
    GameObject& halo = scene.CreateObject("Halo", &o);
    LineRenderer& glow = Strip(halo, 0.6f, {0.6f, 0.38f, 1, 1}, {0.5f, 0.32f, 1, 0.6f}, 4);
    // Replaces the far width Strip set: the halo goes from 0.6 to 0.42, which is 70 percent.
    glow.endWidth = 0.42f;
    LineRenderer& core = Strip(o, 0.11f, {1, 0.97f, 1, 1}, {0.85f, 0.8f, 1, 0.9f}, 5);
    auto& bolt = o.AddComponent<DVBullet5>();
    // Both renderers are handed over before Awaken, so the bolt never wakes without them.
    bolt.lineRenderer = &core;
    bolt.haloRenderer = &glow;
    scene.Awaken(o);
    return bolt;
}
