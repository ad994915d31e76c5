/*
 * Dresses the falling-object templates inherited from ShipFixture so that tests can launch single
 * items and feed them contacts. The base set-up runs first because it provides the manager, the
 * ship and the templates used here. Components go onto the templates before an item is taken, so
 * the objects that Drop gets from the pools carry them too. Tests then pass shipBox or shieldBox
 * to an item's trigger handler, or let physics bring the item down to the bottom edge.
 */
#pragma once

// The ship scene with falling-object templates that carry a body, a trigger
// circle and a solid box (so thrown objects bounce on the bottom edge), a ship
// hitbox tagged "Player", a shield tagged "Safe" and a bottom edge tagged "NenDuoi".

#include <string>

#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "player/ShipFixture.hpp"

namespace play {

class ItemFixture : public ShipFixture {
protected:
    BoxCollider2D* shipBox = nullptr;
    BoxCollider2D* shieldBox = nullptr;
    BoxCollider2D* bottom = nullptr;
    std::shared_ptr<Sprite> eggSprite, brokenSprite;

    void SetUp() override {
        ShipFixture::SetUp();
        gameManager->MaxDuiGa = 25;
        eggSprite = Svg("egg");
        brokenSprite = Svg("broken");
        manager->spriteItems = {eggSprite};
        manager->spriteEggBreak = brokenSprite;
        // Five sprites per list give valid weapon indices 0 to 4; the tests use ids up to 4.
        for (int i = 0; i < 5; ++i) {
            manager->spriteBullets.push_back(Svg("bullet" + std::to_string(i)));
            manager->spriteEffBullet.push_back(Svg("glow" + std::to_string(i)));
        }
        for (DVItem* tpl : {manager->goTrung, manager->goDuiGa, manager->goShit, manager->goBonus, manager->goGold,
                            manager->goSilver, manager->goThitGa1, manager->goThitGa2, manager->goBulletSpace,
                            manager->goBulletChicken9, manager->goHamberger}) {
            GameObject& o = tpl->gameObject();
            o.AddComponent<SpriteRenderer>();
            o.AddComponent<Rigidbody2D>();
            o.AddComponent<CircleCollider2D>().SetIsTrigger(true);
            // The trigger circle reports contacts without stopping anything, so the kinds that
            // must bounce need this second, solid collider as well.
            if (Thrown(tpl->typeItem)) {
                BoxCollider2D& solid = o.AddComponent<BoxCollider2D>();
                solid.SetSize({0.3f, 0.3f});
                solid.SetSharedMaterial({0.6f, 0.4f});
            }
            if (tpl == manager->goBonus) scene.CreateAwakeObject("glow", &o).AddComponent<SpriteRenderer>();
        }

        GameObject& shipObject = ship->gameObject();
        shipObject.tag = "Player";
        shipBox = &shipObject.AddComponent<BoxCollider2D>();
        shipBox->SetIsTrigger(true);
        GameObject& safe = scene.CreateAwakeObject("goSafe", &shipObject);
        safe.tag = "Safe";
        shieldBox = &safe.AddComponent<BoxCollider2D>();
        shieldBox->SetIsTrigger(true);
        // The shield starts switched off; tests hand its collider straight to the handler, which
        // works without activating it.
        safe.SetActive(false);
        ship->goSafe = &safe;

        GameObject& edge = scene.CreateAwakeObject("NenDuoi");
        edge.tag = "NenDuoi";
        // With a height of 1 centred on -6.9, the upper surface lies at -6.4, so a 0.3 box rests
        // with its centre near -6.25.
        edge.transform().SetPosition({0, -6.9f, 0});
        bottom = &edge.AddComponent<BoxCollider2D>();
        bottom->SetSize({40, 1});
        bottom->SetSharedMaterial({0.6f, 0.4f});
    }

    // An object of `kind` from its pool, launched at `pos` as a drop would be.
    DVItem& Drop(TypeItem kind, Vector3 pos, int id = -1) {
        DVItem* item = manager->GetItem(kind);
        EXPECT_NE(item, nullptr);
        // The kind is set before Init because Init chooses the launch by it.
        item->typeItem = kind;
        item->Init(pos, id);
        return *item;
    }

    static std::shared_ptr<Sprite> Svg(const std::string& name) {
        return Sprite::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)", name);
    }
    static bool Thrown(TypeItem t) {
        return t == TypeItem::DuiGa || t == TypeItem::Gold || t == TypeItem::Silver || t == TypeItem::ThitGa1 ||
               t == TypeItem::ThitGa2 || t == TypeItem::Hamberger;
    }
    static bool Live(const DVItem& item) { return item.gameObject().activeInHierarchy(); }
};

}  // namespace play
