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
#include "scene/GameComponents.hpp"

namespace {
// Sound files named by content, each loaded once. Sources do not own their
// clips, and pooled rocks live as long as the process: so do the clips.
AudioClip* Clip(const std::string& path) {
    static auto* clips = new std::map<std::string, std::unique_ptr<AudioClip>>();
    auto it = clips->find(path);
    if (it == clips->end()) it = clips->emplace(path, SoundFile::Load(path)).first;
    return it->second.get();
}

void ReadLayer(const FieldReader& f, Drawable& d) {
    std::string layer;
    f.Read("sortingLayer", layer);
    if (!layer.empty()) {
        const auto& layers = SortingLayer::layers();
        if (std::find(layers.begin(), layers.end(), layer) == layers.end()) {
            f.errors.Add(f.where + ": unknown sorting layer \"" + layer + "\"");
        } else {
            d.SetSortingLayerName(layer);
        }
    }
    f.Read("sortingOrder", d.sortingOrder);
}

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

void ReadSprite(SpriteRenderer& s, const FieldReader& f) {
    std::string path;
    f.Read("sprite", path);
    SpriteOptions options;
    f.Read("size", options.worldSize.y);  // world height; the width keeps the art's aspect
    if (path.empty()) {
        f.errors.Add(f.where + ": no \"sprite\"");
    } else {
        s.sprite = Sprite::Load(path, options);
        if (!s.sprite || !s.sprite->valid()) f.errors.Add(f.where + ": the sprite \"" + path + "\" cannot be read");
    }
    ReadLayer(f, s);
}

void ReadBody(Rigidbody2D& b, const FieldReader& f) {
    std::string type = "Dynamic";
    f.Read("bodyType", type);
    if (type == "Dynamic") {
        b.SetBodyType(RigidbodyType2D::Dynamic);
    } else if (type == "Kinematic") {
        b.SetBodyType(RigidbodyType2D::Kinematic);
    } else if (type == "Static") {
        b.SetBodyType(RigidbodyType2D::Static);
    } else {
        f.errors.Add(f.where + ": \"bodyType\" is \"" + type + "\", not one of Dynamic, Kinematic, Static");
    }
    float gravity = b.gravityScale(), mass = b.mass();
    bool freeze = b.freezeRotation(), sleeping = b.sleepingAllowed();
    f.Read("gravityScale", gravity);
    f.Read("mass", mass);
    f.Read("freezeRotation", freeze);
    f.Read("sleepingAllowed", sleeping);
    b.SetGravityScale(gravity);
    if (mass > 0) {
        b.SetMass(mass);
    } else {
        f.errors.Add(f.where + ": \"mass\" must be greater than 0");
    }
    b.SetFreezeRotation(freeze);
    b.SetSleepingAllowed(sleeping);
}

void ReadAudio(AudioSource& a, const FieldReader& f) {
    std::string clip;
    f.Read("clip", clip);
    f.Read("volume", a.volume);
    f.Read("loop", a.loop);
    if (clip.empty()) {
        f.errors.Add(f.where + ": no \"clip\"");
        return;
    }
    a.clip = Clip(clip);
    if (a.clip->silent()) f.errors.Add(f.where + ": the sound \"" + clip + "\" gives no sound");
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
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", ReadSprite);
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D", ReadBody);
    ComponentRegistry::Register<AudioSource>("AudioSource", ReadAudio);
}
