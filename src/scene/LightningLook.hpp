#pragma once

class DVBullet5;
class GameObject;
class Scene;

// The lightning weapon as the ship would carry it: a DVBullet5 whose bolt is a
// white-hot core over a wide, soft violet halo, both drawn additively with the
// soft beam strip (content/art/beam_glow.svg) stretched along the bolt. The
// object is awake; it strikes once its owner sets StartObject and enables it.
DVBullet5& BuildLightning(Scene& scene, GameObject* parent = nullptr);
