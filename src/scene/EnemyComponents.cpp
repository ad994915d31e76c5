#include "scene/EnemyComponents.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "enemies/DVChickenSpace.hpp"
#include "enemies/DVThienThach.hpp"
#include "enemies/ThienThachKinds.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundFile.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SortingLayer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scene/FieldReaders.hpp"
#include "scene/GameComponents.hpp"

namespace {
// Sound files named by content, each loaded once. Sources do not own their
// clips, and pooled rocks live as long as the process: so do the clips.
// A field naming a child of the component's object by path ("body",
// "body/glow"), set once the template is built. `Find` turns the child into the
// referenced thing, nullptr when it does not fit.
template <class C, class T, class FindFn>
void ReadChild(const FieldReader& f, const char* key, C& component, T* C::*member, const char* what, FindFn find) {
    std::string path;
    f.Read(key, path);
    if (path.empty()) return;
    DeferTemplateStep(
        [&component, member, path, where = f.where, errors = &f.errors, field = std::string(key), what, find] {
            Transform* child = component.transform().Find(path);
            T* target = child ? find(child->gameObject()) : nullptr;
            if (!target) {
                errors->Add(where + ": field \"" + field + "\" names \"" + path + "\", which is not a child" + what);
                return;
            }
            component.*member = target;
        });
}

void ReadSpaceChicken(DVChickenSpace& c, const FieldReader& f) {
    ReadChicken(c, f);
    // The full health is the reference for the damage pictures: it starts as the health given.
    c.FullHealth = c.Health;
    f.Read("FullHealth", c.FullHealth);
    f.Read("Health2", c.Health2);
    if (c.FullHealth <= 0) f.errors.Add(f.where + ": \"FullHealth\" must be greater than 0");
}

void ReadRock(DVThienThach& r, const FieldReader& f) {
    f.Read("isHopQua", r.isHopQua);
    f.Read("spin", r.spin);
    ReadChild(f, "goBody", r, &DVThienThach::goBody, "", [](GameObject& o) { return &o; });
    ReadChild(f, "effExplode", r, &DVThienThach::effExplode, " with a ParticleSystem",
              [](GameObject& o) { return o.GetComponent<ParticleSystem>(); });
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
