#include "scene/PlayItems.hpp"

#include <string>

#include "enemies/DVChickenManager.hpp"
#include "level/GameTag.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "player/DVItem.hpp"
#include "player/ItemKinds.hpp"
#include "scene/SceneArt.hpp"

namespace {
std::shared_ptr<Sprite> Art(const std::string& name, float worldHeight) { return ArtSprite(name, worldHeight); }

// Food and coins are thrown: they fall under gravity and bounce on the bottom edge.
bool Thrown(TypeItem kind) {
    return kind == TypeItem::DuiGa || kind == TypeItem::Gold || kind == TypeItem::Silver || kind == TypeItem::ThitGa1 ||
           kind == TypeItem::ThitGa2 || kind == TypeItem::Hamberger;
}

template <class Kind>
DVItem& Item(Scene& scene, GameObject& holder, const char* name, TypeItem kind, const char* art, float size) {
    GameObject& o = scene.CreateObject(name, &holder);
    auto& item = o.AddComponent<DVItem>();
    item.typeItem = kind;
    o.AddComponent<Kind>();
    auto& renderer = o.AddComponent<SpriteRenderer>();
    renderer.sprite = Art(art, size);
    renderer.SetSortingLayerName("Default");
    auto& body = o.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    auto& hitbox = o.AddComponent<CircleCollider2D>();
    hitbox.SetIsTrigger(true);
    hitbox.SetRadius(size * 0.4f);
    if (Thrown(kind)) {
        auto& solid = o.AddComponent<BoxCollider2D>();
        solid.SetSize({size * 0.6f, size * 0.6f});
        solid.SetSharedMaterial({0.6f, 0.4f});
    }
    return item;
}
}  // namespace

void BuildItemTemplates(Scene& scene, GameObject& holder, DVChickenManager& m) {
    m.goTrung = &Item<Trung>(scene, holder, "Trung", TypeItem::Trung, "egg", 0.42f);
    m.goDuiGa = &Item<DuiGa>(scene, holder, "DuiGa", TypeItem::DuiGa, "drumstick", 0.45f);
    m.goShit = &Item<Shit>(scene, holder, "Shit", TypeItem::Shit, "dropping", 0.36f);
    m.goBonus = &Item<bonusbullet>(scene, holder, "bonusbullet", TypeItem::BonusBullet, "powerup_0", 0.6f);
    m.goGold = &Item<CoinGold>(scene, holder, "CoinGold", TypeItem::Gold, "coin_gold", 0.4f);
    m.goSilver = &Item<CoinSilver>(scene, holder, "CoinSilver", TypeItem::Silver, "coin_silver", 0.36f);
    m.goThitGa1 = &Item<ThitGa1>(scene, holder, "ThitGa1", TypeItem::ThitGa1, "chicken_meat_1", 0.5f);
    m.goThitGa2 = &Item<ThitGa2>(scene, holder, "ThitGa2", TypeItem::ThitGa2, "chicken_meat_2", 0.5f);
    m.goBulletSpace = &Item<BulletSpace>(scene, holder, "BulletSpace", TypeItem::BulletSpace, "projectile_space", 0.3f);
    m.goBulletChicken9 =
        &Item<BulletChicken9>(scene, holder, "BulletChicken9", TypeItem::BulletChicken9, "projectile_chicken9", 0.3f);
    m.goHamberger = &Item<Hamberger>(scene, holder, "Hamberger", TypeItem::Hamberger, "hamburger", 0.5f);

    // The power-up's glow is its first child.
    GameObject& glow = scene.CreateObject("glow", &m.goBonus->gameObject());
    auto& glowRenderer = glow.AddComponent<SpriteRenderer>();
    glowRenderer.sprite = Art("ring_glow", 0.9f);
    glowRenderer.SetSortingLayerName("Default");
    glowRenderer.sortingOrder = -1;
    glow.transform().SetAsFirstSibling();

    m.spriteItems = {Art("egg", 0.42f)};
    m.spriteEggBreak = Art("egg_broken", 0.4f);
    m.spriteBullets.clear();
    m.spriteEffBullet.clear();
    for (int i = 0; i < 5; ++i) {
        m.spriteBullets.push_back(Art("powerup_" + std::to_string(i), 0.6f));
        m.spriteEffBullet.push_back(Art("ring_glow", 0.9f));
    }
    scene.Awaken(holder);

    GameObject& edge = scene.CreateObject(std::string(GameTag::NenDuoi));
    edge.tag = std::string(GameTag::NenDuoi);
    edge.transform().localPosition = {0, -6.9f, 0};
    auto& floor = edge.AddComponent<BoxCollider2D>();
    floor.SetSize({40, 1});
    floor.SetSharedMaterial({0.6f, 0.4f});
    scene.Awaken(edge);
}
