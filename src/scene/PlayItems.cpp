/*
 * Fills the squadron manager's item slots from the item templates in content and adds the floor
 * that falling objects land on. Loaded templates are matched to slots by the kind value they
 * carry, so their order in the content matters only when two share a kind. Mistakes are collected
 * in the error list and the build carries on, so a slot may end up null.
 */
#include "scene/PlayItems.hpp"

#include <array>
#include <string>

#include "enemies/DVChickenManager.hpp"
#include "level/GameTag.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Sprite.hpp"
#include "player/DVItem.hpp"
#include "scene/GameComponents.hpp"
#include "scene/SceneArt.hpp"

namespace {
// The squadron manager's template field of each item kind, by kind value.
std::array<DVItem**, 11> ManagerSlots(DVChickenManager& m) {
    // The position in this array is the numeric item kind, so goTrung is kind 0 and goHamberger is
    // kind 10; reordering it would hand templates to the wrong fields.
    return {&m.goTrung,   &m.goDuiGa,   &m.goShit,        &m.goBonus,          &m.goGold,     &m.goSilver,
            &m.goThitGa1, &m.goThitGa2, &m.goBulletSpace, &m.goBulletChicken9, &m.goHamberger};
}
}  // namespace

void BuildItemTemplates(Scene& scene, GameObject& holder, DVChickenManager& m, ContentErrors& errors) {
    const std::string file = kItemTemplatesPath;
    const std::array<DVItem**, 11> slots = ManagerSlots(m);
    // Cleared first, so that a filled slot in the loop below means a duplicate and an empty one
    // afterwards means a missing kind.
    for (DVItem** slot : slots) *slot = nullptr;
    for (GameObject* o : LoadGameTemplates(scene, file, &holder, errors)) {
        DVItem* item = o->GetComponent<DVItem>();
        if (!item) {
            errors.Add(file + ": " + o->name + ": no item behaviour (DVItem)");
            continue;
        }
        DVItem*& slot = *slots[static_cast<std::size_t>(item->typeItem)];
        if (slot) {
            errors.Add(file + ": " + o->name + ": a second template of item kind " +
                       std::to_string(static_cast<int>(item->typeItem)) + "; the first (" + slot->gameObject().name +
                       ") is used");
            continue;
        }
        slot = item;
    }
    for (std::size_t kind = 0; kind < slots.size(); ++kind) {
        if (!*slots[kind]) errors.Add(file + ": no template of item kind " + std::to_string(kind));
    }
    scene.Awaken(holder);

    m.spriteItems = {ArtSprite("egg", 0.42f)};
    m.spriteEggBreak = ArtSprite("egg_broken", 0.4f);
    m.spriteBullets.clear();
    m.spriteEffBullet.clear();
    for (int i = 0; i < 5; ++i) {
        m.spriteBullets.push_back(ArtSprite("powerup_" + std::to_string(i), 0.6f));
        m.spriteEffBullet.push_back(ArtSprite("ring_glow", 0.9f));
    }

    GameObject& edge = scene.CreateObject(std::string(GameTag::NenDuoi));
    edge.tag = std::string(GameTag::NenDuoi);
    // The box is 1 high and centred on y = -6.9, so its top, where things land, is at -6.4.
    edge.transform().localPosition = {0, -6.9f, 0};
    auto& floor = edge.AddComponent<BoxCollider2D>();
    floor.SetSize({40, 1});
    floor.SetSharedMaterial({0.6f, 0.4f});
    scene.Awaken(edge);
}
