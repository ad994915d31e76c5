/*
 * Loads named art as sprites and attaches sprites to objects as renderers with a place in the
 * sorting order.
 */
#include "scene/SceneArt.hpp"

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"

std::shared_ptr<Sprite> ArtSprite(std::string_view name, float worldHeight) {
    SpriteOptions o;
    // With a height of 0 or less the options keep their defaults.
    if (worldHeight > 0) o.worldSize = {0, worldHeight};
    return Sprite::Load("content/art/" + std::string(name) + ".svg", o);
}

SpriteRenderer& AddSprite(GameObject& o, std::shared_ptr<Sprite> sprite, int layer, int order) {
    auto& r = o.AddComponent<SpriteRenderer>(std::move(sprite));
    r.sortingLayerID = layer;
    r.sortingOrder = order;
    return r;
}
