/*
 * Connects component names used in content documents to C++ types and supplies the readers that
 * copy JSON fields into the components that have settings. RegisterPlayerComponents fills the
 * registry, and each reader works on one component through a FieldReader that carries its JSON,
 * its location text and the shared error list. Problems go to that list and loading continues. One
 * reader differs: the screen shake setting writes a global value instead of a field of its
 * component.
 */
#include "scene/PlayerComponents.hpp"

#include <string>

#include "endless/HappyNewYearEffect.hpp"
#include "enemies/ChickenDieEffect.hpp"
#include "platform/math/Color.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/ScreenShake.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "player/DVBullet.hpp"
#include "player/DVItem.hpp"
#include "player/DVPlayerController.hpp"
#include "player/DVRocket.hpp"
#include "player/ItemKinds.hpp"
#include "player/RocketHitEffect.hpp"
#include "scene/FieldReaders.hpp"
#include "scene/FireworkTint.hpp"
#include "scene/GameComponents.hpp"

namespace {
void ReadItem(DVItem& item, const FieldReader& f) {
    if (!f.Has("typeItem")) f.errors.Add(f.where + ": no \"typeItem\"");
    ReadTypeItem(f, "typeItem", item.typeItem);
}

void ReadShip(DVPlayerController& ship, const FieldReader& f) {
    float position[3] = {0, 0, 0};
    // Accepts two or three numbers. With two, z keeps the 0 set above, so [1, -4] gives (1, -4,
    // 0). When the read fails, the ship keeps the DefaultPosition it already had.
    if (ReadNumbers(f, "DefaultPosition", 2, 3, position))
        ship.DefaultPosition = {position[0], position[1], position[2]};
    ReadChildRef(f, "Animation", ship, ship.Animation);
    ReadChildRefs(f, "arrGun1", ship, ship.arrGun1);
    ReadChildRef(f, "Duoi", ship, ship.Duoi);
    ReadChildRef(f, "Particle", ship, ship.Particle);
    ReadChildRef(f, "goSafe", ship, ship.goSafe);
    ReadChildRef(f, "EffectDie", ship, ship.EffectDie);
    ReadChildRef(f, "trRocket", ship, ship.trRocket);
    if (!f.Has("arrGun1")) f.errors.Add(f.where + ": no \"arrGun1\" (the gun points bullets start at)");
    // The hit area is the ship's own collider; it is switched off while the ship is down.
    DeferTemplateStep([s = &ship, where = f.where, errors = &f.errors](const auto&) {
        // Looked up in a deferred step, so it does not matter whether the collider is added before
        // or after the ship component. The location text is captured by copy, while the ship and
        // the error list are captured by address and must still exist when the step runs.
        s->_collider = s->gameObject().GetComponent<Collider2D>();
        if (!s->_collider) errors->Add(where + ": the ship's object has no collider (its hit area)");
    });
}

void ReadRocket(DVRocket& rocket, const FieldReader& f) {
    ReadChildRef(f, "goEff1", rocket, rocket.goEff1);
    ReadChildRef(f, "goEff", rocket, rocket.goEff);
    ReadTemplateRef(f, "goEff3", rocket, rocket.goEff3);
}

void ReadTint(FireworkTint& tint, const FieldReader& f) {
    auto it = f.json.find("colors");
    if (it == f.json.end() || !it->is_array() || it->empty()) {
        f.errors.Add(f.where + ": \"colors\" must be a non-empty array of colours");
        return;
    }
    // The listed colours replace what the component held. Clearing comes after the check above, so
    // a bad "colors" field leaves the old list untouched.
    tint.colors.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
        Color c = Color::white();
        // ReadColor looks a colour up by key, so each bare array element is wrapped in an object
        // with the single key "color".
        const nlohmann::json holder{{"color", (*it)[i]}};
        const FieldReader entry{holder, f.where + ": colors entry " + std::to_string(i), f.errors};
        ReadColor(entry, "color", c);
        // Added even when ReadColor set nothing. The entry is then white, and the list stays as
        // long as the array.
        tint.colors.push_back(c);
    }
}

void ReadShake(ShakeOnEnable& shake, const FieldReader& f) {
    f.Read("strength", shake.strength);
    f.Read("seconds", shake.seconds);
    if (shake.strength < 0 || shake.seconds < 0)
        f.errors.Add(f.where + ": \"strength\" and \"seconds\" must not be negative");
}

void ReadShakeSetting(ScreenShakeSetting&, const FieldReader& f) {
    // Without a "scale" field the shared value is set back to 1. ScreenShake::scale is static, so
    // the last setting read applies to the whole program.
    float scale = 1;
    f.Read("scale", scale);
    if (scale < 0) {
        f.errors.Add(f.where + ": \"scale\" must not be negative");
        return;
    }
    ScreenShake::scale = scale;
}
}  // namespace

void RegisterPlayerComponents() {
    // These strings are what content documents refer to, so renaming one breaks the documents that
    // use it. A type registered without a reader gets no fields from this file.
    ComponentRegistry::Register<DVItem>("DVItem", ReadItem);
    ComponentRegistry::Register<Trung>("Trung");
    ComponentRegistry::Register<DuiGa>("DuiGa");
    ComponentRegistry::Register<Shit>("Shit");
    ComponentRegistry::Register<bonusbullet>("bonusbullet");
    ComponentRegistry::Register<CoinGold>("CoinGold");
    ComponentRegistry::Register<CoinSilver>("CoinSilver");
    ComponentRegistry::Register<ThitGa1>("ThitGa1");
    ComponentRegistry::Register<ThitGa2>("ThitGa2");
    ComponentRegistry::Register<BulletSpace>("BulletSpace");
    ComponentRegistry::Register<BulletChicken9>("BulletChicken9");
    ComponentRegistry::Register<Hamberger>("Hamberger");
    ComponentRegistry::Register<DVPlayerController>("DVPlayerController", ReadShip);
    ComponentRegistry::Register<DVBullet>("DVBullet");
    ComponentRegistry::Register<DVRocket>("DVRocket", ReadRocket);
    ComponentRegistry::Register<ChickenDieEffect>("ChickenDieEffect");
    ComponentRegistry::Register<HappyNewYearEffect>("HappyNewYearEffect");
    ComponentRegistry::Register<RocketHitEffect>("RocketHitEffect");
    ComponentRegistry::Register<FireworkTint>("FireworkTint", ReadTint);
    ComponentRegistry::Register<ShakeOnEnable>("ShakeOnEnable", ReadShake);
    ComponentRegistry::Register<ScreenShakeSetting>("ScreenShake", ReadShakeSetting);
}
