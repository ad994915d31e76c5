/*
 * Reads the fields of the space chicken and the rocks and registers the component names under
 * which content asks for them. A reader fills a component that has just been added and reports
 * unusable values to the error list; the numbered rock kinds have no reader, so they are added
 * with their defaults.
 */
#include "scene/EnemyComponents.hpp"

#include <algorithm>
#include <string>

#include "enemies/DVChickenSpace.hpp"
#include "enemies/DVThienThach.hpp"
#include "enemies/ThienThachKinds.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "scene/FieldReaders.hpp"
#include "scene/GameComponents.hpp"

namespace {
void ReadSpaceChicken(DVChickenSpace& c, const FieldReader& f) {
    // Runs first because FullHealth below is copied from the Health it leaves.
    ReadChicken(c, f);
    // The full health is the reference for the damage pictures: it starts as the health given.
    c.FullHealth = c.Health;
    f.Read("FullHealth", c.FullHealth);
    f.Read("Health2", c.Health2);
    // Tests the final value, so a Health of 0 with no "FullHealth" is reported as well.
    if (c.FullHealth <= 0) f.errors.Add(f.where + ": \"FullHealth\" must be greater than 0");
}

void ReadRock(DVThienThach& r, const FieldReader& f) {
    f.Read("isHopQua", r.isHopQua);
    f.Read("spin", r.spin);
    ReadChildRef(f, "goBody", r, r.goBody);
    ReadChildRef(f, "effExplode", r, r.effExplode);
    if (!f.Has("goBody")) f.errors.Add(f.where + ": no \"goBody\" (the visible rock with its collider)");
}

}  // namespace

void RegisterEnemyComponents() {
    ComponentRegistry::Register<DVChickenSpace>("DVChickenSpace", ReadSpaceChicken);
    ComponentRegistry::Register<DVThienThach>("DVThienThach", ReadRock);
    ComponentRegistry::Register<ThienThach1>("ThienThach1");
    ComponentRegistry::Register<ThienThach2>("ThienThach2");
    ComponentRegistry::Register<ThienThach3>("ThienThach3");
    ComponentRegistry::Register<ThienThach4>("ThienThach4");
    ComponentRegistry::Register<ThienThach5>("ThienThach5");
    ComponentRegistry::Register<ThienThach6>("ThienThach6");
    ComponentRegistry::Register<ThienThach7>("ThienThach7");
    ComponentRegistry::Register<ThienThach8>("ThienThach8");
    ComponentRegistry::Register<ThienThach9>("ThienThach9");
}
