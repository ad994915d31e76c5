/*
 * Turns JSON content into game components, then checks that the chicken templates built from it
 * can be used by the level code. Registration pairs a type name with a C++ type and, where the
 * type has fields of its own to read, a reader function; the names must be registered before
 * content that uses them is loaded. The two load functions build the objects first and run the
 * template steps afterwards. Problems are collected as messages in a ContentErrors passed by
 * reference, so one load can report many of them.
 */
#include "scene/GameComponents.hpp"

#include <array>
#include <functional>
#include <string_view>
#include <typeinfo>

#include "enemies/Chicken.hpp"
#include "enemies/ChickenKinds.hpp"
#include "enemies/DVChicken.hpp"
#include "enemies/DVChickenSpace.hpp"
#include "level/GameTag.hpp"
#include "level/GameTypes.hpp"
#include "level/InfoMap.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SortingLayer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "scene/EnemyComponents.hpp"
#include "scene/FieldReaders.hpp"
#include "scene/PlayerComponents.hpp"
#include "scene/TemplateLoader.hpp"

namespace {
using nlohmann::json;

// The position in the table is the enum value, so the order matters: "SpaceChicken" is 8 and
// "Chicken9" is 10. This is not the level's kind numbering used by kKindTests further down, where
// SpaceChicken is 6.
constexpr std::array<std::string_view, 14> kChickenTypeNames = {
    "Chicken1", "Chicken2",     "Chicken3",     "Chicken4", "Chicken5",  "Chicken6",  "Chicken7",
    "Chicken8", "SpaceChicken", "SuperChicken", "Chicken9", "Chicken10", "ThanhChan", "Chicken12"};
// Indexed by value; 2 and 3 are Shit and BonusBullet.
constexpr std::array<std::string_view, 11> kItemTypeNames = {"Trung",       "DuiGa",          "Shit",     "BonusBullet",
                                                             "Gold",        "Silver",         "ThitGa1",  "ThitGa2",
                                                             "BulletSpace", "BulletChicken9", "Hamberger"};
// Catches a name added or dropped on one side alone. Two names swapped within a table would still
// compile and read as each other's value.
static_assert(kChickenTypeNames.size() == kTypeChickenCount && kItemTypeNames.size() == kTypeItemCount);

// ReadChoice casts the position in these tables straight to the enum, so each order has to follow
// its enum's declaration.
constexpr std::array<std::string_view, 2> kSimulationSpaces = {"Local", "World"};
constexpr std::array<std::string_view, 2> kShapes = {"Cone", "Circle"};
constexpr std::array<std::string_view, 2> kBlendModes = {"Alpha", "Additive"};

// An enum field given by name or by value.
template <class E, std::size_t N>
void ReadEnum(const FieldReader& f, const char* key, const std::array<std::string_view, N>& names, E& out) {
    // A missing key is not an error: `out` keeps what the caller had in it, which is how defaults
    // survive.
    auto it = f.json.find(key);
    if (it == f.json.end()) return;
    if (it->is_number_integer()) {
        const int v = it->get<int>();
        // The range is checked before the cast so that `out` cannot receive a value without a
        // name. With the 11 item names, 10 gives "Hamberger" and 11 falls through to the error
        // below.
        if (v >= 0 && v < static_cast<int>(N)) {
            out = static_cast<E>(v);
            return;
        }
    } else if (it->is_string()) {
        // Names are compared exactly, including upper and lower case.
        const std::string s = it->get<std::string>();
        for (std::size_t i = 0; i < N; ++i) {
            if (names[i] == s) {
                out = static_cast<E>(i);
                return;
            }
        }
    }
    // Reached by an out-of-range number, an unknown name or another JSON type such as 1.5 or null.
    // `out` is unchanged here, and dump() shows the value as JSON, so a string appears with its
    // quotes.
    std::string known;
    for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
    f.errors.Add(f.where + ": field \"" + key + "\" is " + it->dump() + ", not one of " + known);
}
}  // namespace

namespace {
// "Local" or "World"; "Cone" or "Circle"; "Alpha" or "Additive".
template <class E, std::size_t N>
void ReadChoice(const FieldReader& f, const char* key, const std::array<std::string_view, N>& names, E& out) {
    // Unlike ReadEnum this has no path for a number as the enum value; it looks up names alone. An
    // empty name counts as not given and leaves `out` as it was.
    std::string name;
    f.Read(key, name);
    if (name.empty()) return;
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            out = static_cast<E>(i);
            return;
        }
    }
    std::string known;
    for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
    f.errors.Add(f.where + ": field \"" + key + "\" is \"" + name + "\", not one of " + known);
}

// Content has two ways to give bursts: the shorthand number "burst" and the full array "bursts".
// When both are present the array wins, because it is read second and clears the list first.
void ReadBursts(const FieldReader& f, ParticleSystem& p) {
    int burst = 0;
    f.Read("burst", burst);  // one burst of this many at the start
    // For example "burst": 30 replaces the list with one burst of 30 at time 0, run for one cycle.
    // Zero or a negative number leaves the list alone.
    if (burst > 0) p.bursts = {ParticleBurst{0, burst, 1, 0.01f}};
    auto it = f.json.find("bursts");
    if (it == f.json.end()) return;
    if (!it->is_array()) {
        f.errors.Add(f.where +
                     ": field \"bursts\" must be an array of {\"time\", \"count\", \"cycles\", \"interval\"}");
        return;
    }
    // Cleared only after the array check, so a "bursts" of the wrong type leaves the earlier list
    // in place. An empty array is valid and means no bursts.
    p.bursts.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
        // Made before the object check because its `where` text, with the zero-based index, is
        // also used in that error message.
        const FieldReader entry{(*it)[i], f.where + ": burst " + std::to_string(i), f.errors};
        if (!(*it)[i].is_object()) {
            f.errors.Add(entry.where + " must be an object");
            continue;
        }
        ParticleBurst b;
        entry.Read("time", b.time);
        entry.Read("count", b.count);
        entry.Read("cycles", b.cycles);
        entry.Read("interval", b.interval);
        // Tested after the reads, so a key left out is judged by ParticleBurst's own default.
        if (b.time < 0 || b.count < 0 || b.cycles < 1 || b.interval < 0) {
            f.errors.Add(entry.where +
                         ": \"time\", \"count\" and \"interval\" must not be negative, \"cycles\" at least 1");
        }
        p.bursts.push_back(b);
    }
}

// Each field starts from the value already in the component, so content needs to name just what
// differs from the defaults.
void ReadParticles(ParticleSystem& p, const FieldReader& f) {
    f.Read("duration", p.duration);
    f.Read("looping", p.looping);
    f.Read("playOnAwake", p.playOnAwake);
    f.Read("rateOverTime", p.rateOverTime);
    f.Read("maxParticles", p.maxParticles);
    f.Read("useUnscaledTime", p.useUnscaledTime);
    f.Read("visualRandom", p.visualRandom);
    f.Read("withFirst", p.withFirst);
    ReadRange(f, "startDelay", p.startDelay);
    ReadRange(f, "startLifetime", p.startLifetime);
    ReadRange(f, "startSpeed", p.startSpeed);
    ReadRange(f, "startSize", p.startSize);
    ReadRange(f, "startRotation", p.startRotation);
    ReadRange(f, "rotationSpeed", p.rotationSpeed);
    ReadColor(f, "startColor", p.startColor);
    ReadPair(f, "gravity", p.gravity);
    f.Read("drag", p.drag);
    ReadChoice(f, "simulationSpace", kSimulationSpaces, p.simulationSpace);
    ReadBursts(f, p);
    ReadChoice(f, "shape", kShapes, p.shape);  // "Circle" bursts out all round; the default is a cone up
    f.Read("angle", p.angle);
    f.Read("radius", p.radius);
    f.Read("arc", p.arc);
    f.Read("emitFromEdge", p.emitFromEdge);
    f.Read("sizeOverLifetime", p.sizeOverLifetime);
    f.Read("sizeStart", p.sizeStart);
    f.Read("sizeEnd", p.sizeEnd);
    f.Read("colorOverLifetime", p.colorOverLifetime);
    ReadColor(f, "colorStart", p.colorStart);
    ReadColor(f, "colorEnd", p.colorEnd);
    // The current sprite is replaced only when a new one was obtained; otherwise the component
    // keeps the one it has.
    if (std::shared_ptr<Sprite> sprite = ReadSpriteFile(f, "sprite")) p.sprite = std::move(sprite);
    ReadChoice(f, "blendMode", kBlendModes, p.blendMode);
    ReadSortingLayer(f, p);
    // These limits are tested at the end, on the final values, whether they came from content or
    // from the defaults. A breach is recorded and the value is left as read.
    if (p.duration <= 0) f.errors.Add(f.where + ": \"duration\" must be greater than 0");
    if (p.rateOverTime < 0 || p.drag < 0 || p.radius < 0) {
        f.errors.Add(f.where + ": \"rateOverTime\", \"drag\" and \"radius\" must not be negative");
    }
}
}  // namespace

// Gives other files access to the item names without exposing the table: "Gold" and 4 both store
// the value 4.
void ReadTypeItem(const FieldReader& f, const char* key, TypeItem& out) { ReadEnum(f, key, kItemTypeNames, out); }

void ReadChicken(DVChicken& c, const FieldReader& f) {
    f.Read("Score", c.Score);
    f.Read("EndlessHP", c.EndlessHP);
    f.Read("Health", c.Health);
    // Starts at 1 on each axis so that a two-number scale leaves z at 1: [0.8, 0.8] becomes (0.8,
    // 0.8, 1).
    float scale[3] = {1, 1, 1};
    if (ReadNumbers(f, "DefaultScale", 2, 3, scale)) c.DefaultScale = {scale[0], scale[1], scale[2]};
    ReadEnum(f, "typeChicken", kChickenTypeNames, c.typeChicken);
    ReadTypeItem(f, "typeItem", c.typeItem);
    // The child pointers are not resolved yet when this function returns, so nothing here may use
    // skAni or Eff. CheckChickenTemplates tests the body later, once the template steps have run.
    ReadChildRef(f, "skAni", c, c.skAni);
    ReadChildRef(f, "Eff", c, c.Eff);
    if (c.Score < 0) f.errors.Add(f.where + ": \"Score\" must not be negative");
    if (c.EndlessHP < 0) f.errors.Add(f.where + ": \"EndlessHP\" must not be negative");
}

namespace {

// Registers a kind class by name with no field reader; the chicken's stats come from the DVChicken
// component through ReadChicken.
template <class K>
void RegisterKind(const char* name) {
    ComponentRegistry::Register<K>(name);
}
}  // namespace

void RegisterGameComponents() {
    ComponentRegistry::Register<Chicken>("Chicken");
    RegisterKind<Chicken1>("Chicken1");
    RegisterKind<Chicken2>("Chicken2");
    RegisterKind<Chicken3>("Chicken3");
    RegisterKind<Chicken4>("Chicken4");
    RegisterKind<Chicken5>("Chicken5");
    RegisterKind<Chicken6>("Chicken6");
    RegisterKind<Chicken7>("Chicken7");
    RegisterKind<Chicken8>("Chicken8");
    RegisterKind<Chicken9>("Chicken9");
    RegisterKind<Chicken10>("Chicken10");
    RegisterKind<Chicken11>("Chicken11");
    RegisterKind<Chicken12>("Chicken12");
    RegisterKind<SpaceChicken>("SpaceChicken");
    ComponentRegistry::Register<DVChicken>("DVChicken", ReadChicken);

    // The plain fields are read first because `loop` is handed to PlayAnimation further down;
    // reading it later would start the animation with the old setting.
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation", [](SkeletonAnimation& s, const FieldReader& f) {
        std::string skeleton, skin, animation;
        f.Read("skeleton", skeleton);
        f.Read("skin", skin);
        f.Read("animation", animation);
        f.Read("loop", s.loop);
        f.Read("timeScale", s.timeScale);
        f.Read("flipX", s.flipX);
        ReadColor(f, "color", s.color);
        ReadSortingLayer(f, s);
        if (skeleton.empty()) {
            f.errors.Add(f.where + ": no \"skeleton\" file");
            return;
        }
        // The skeleton has to be set before the skin and the animation, since both are looked up
        // in it. If it cannot be read the reader stops, as the later checks would report names
        // missing from a skeleton that is not there.
        s.SetSkeletonData(skeleton);
        if (!s.skeletonData()) {
            f.errors.Add(f.where + ": the skeleton \"" + skeleton + "\" cannot be read");
            return;
        }
        // A missing skin does not stop the reader, so a wrong animation name is reported in the
        // same load.
        if (!skin.empty() && !s.SetSkin(skin)) {
            f.errors.Add(f.where + ": the skeleton \"" + skeleton + "\" has no skin \"" + skin + "\"");
        }
        if (!animation.empty()) {
            s.PlayAnimation(animation, s.loop);
            // A failed start is detected by asking which animation is now current: if the name
            // differs from the one requested, the skeleton does not have it.
            if (s.AnimationName() != animation) {
                f.errors.Add(f.where + ": the skeleton \"" + skeleton + "\" has no animation \"" + animation + "\"");
            }
        }
    });

    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, const FieldReader& f) {
        // Starts from the collider's present radius, so a missing key simply sets the same radius
        // again. A value of zero or less is reported and never reaches SetRadius; the shared
        // collider fields are read in both cases.
        float radius = c.radius();
        f.Read("radius", radius);
        if (radius <= 0) {
            f.errors.Add(f.where + ": \"radius\" must be greater than 0");
        } else {
            c.SetRadius(radius);
        }
        ReadColliderBase(c, f);
    });
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem", ReadParticles);
    RegisterEngineComponents();
    RegisterEnemyComponents();
    RegisterPlayerComponents();
}

std::vector<GameObject*> LoadGameTemplates(Scene& scene, const std::string& path, GameObject* parent,
                                           ContentErrors& errors) {
    // The steps need the finished objects, because a reference such as "skAni" may name a child
    // that did not exist yet when the field was read.
    std::vector<GameObject*> built = TemplateLoader::LoadFile(scene, path, parent, errors);
    RunTemplateSteps(built);
    return built;
}

std::vector<GameObject*> LoadGameTemplatesText(Scene& scene, const std::string& text, const std::string& file,
                                               GameObject* parent, ContentErrors& errors) {
    // Follows the same two stages as LoadGameTemplates, so content given as text has its
    // references resolved too.
    std::vector<GameObject*> built = TemplateLoader::LoadText(scene, text, file, parent, errors);
    RunTemplateSteps(built);
    return built;
}

namespace {
// Turns a component type into a plain function, so the type to look for can be picked from a table
// by index at run time.
template <class K>
bool HasKind(const GameObject& o) {
    return o.GetComponent<K>() != nullptr;
}
using KindTest = bool (*)(const GameObject&);
// Indexed by the level's kind number: Chicken6 is 5, SpaceChicken is 6, and from Chicken7 on the
// number in the name equals the index. kKindNames must keep exactly the same order, or the error
// messages would name the wrong class.
constexpr std::array<KindTest, 13> kKindTests = {
    HasKind<Chicken1>,  HasKind<Chicken2>,     HasKind<Chicken3>, HasKind<Chicken4>, HasKind<Chicken5>,
    HasKind<Chicken6>,  HasKind<SpaceChicken>, HasKind<Chicken7>, HasKind<Chicken8>, HasKind<Chicken9>,
    HasKind<Chicken10>, HasKind<Chicken11>,    HasKind<Chicken12>};
constexpr std::array<const char*, 13> kKindNames = {"Chicken1",  "Chicken2",     "Chicken3", "Chicken4", "Chicken5",
                                                    "Chicken6",  "SpaceChicken", "Chicken7", "Chicken8", "Chicken9",
                                                    "Chicken10", "Chicken11",    "Chicken12"};
static_assert(kKindTests.size() == LevelKind::Count && kKindNames.size() == LevelKind::Count);
}  // namespace

// Expects non-null entries, with the template steps already run so that skAni is resolved.
std::vector<Chicken*> CheckChickenTemplates(const std::vector<GameObject*>& templates, const std::string& file,
                                            ContentErrors& errors) {
    // A wrong count is reported once and the check goes on with the templates there are. With 11
    // templates the result has 11 entries; those beyond the thirteenth are ignored.
    if (templates.size() != kKindTests.size()) {
        errors.Add(file + ": expected " + std::to_string(kKindTests.size()) +
                   " chicken templates (kinds 0-12), found " + std::to_string(templates.size()));
    }
    std::vector<Chicken*> adaptors;
    for (std::size_t i = 0; i < templates.size() && i < kKindTests.size(); ++i) {
        const GameObject& o = *templates[i];
        const std::string where = file + ": " + o.name + " (kind " + std::to_string(i) + ")";
        // Remembers how many messages there were before this template; comparing with it at the
        // end of the pass tells whether any check here failed.
        const std::size_t before = errors.messages.size();
        Chicken* adaptor = o.GetComponent<Chicken>();
        if (!adaptor) errors.Add(where + ": no Chicken adaptor");
        if (!kKindTests[i](o)) errors.Add(where + ": no " + std::string(kKindNames[i]) + " kind class");
        DVChicken* chicken = o.GetComponent<DVChicken>();
        if (!chicken) {
            errors.Add(where + ": no chicken behaviour (DVChicken)");
        } else {
            // Index 6 is SpaceChicken in the tables above. The cast tests the real class of the
            // behaviour, since DVChickenSpace is found here through its DVChicken base.
            if (i == 6 && !dynamic_cast<DVChickenSpace*>(chicken)) {
                errors.Add(where + ": kind 6 needs the space-chicken behaviour (DVChickenSpace)");
            }
            // The null test comes first, as an unresolved reference has no skeleton to ask for.
            if (!chicken->skAni || !chicken->skAni->skeletonData())
                errors.Add(where + ": no body (\"skAni\") with a skeleton");
        }
        if (o.tag != GameTag::Enemy) errors.Add(where + ": tag is \"" + o.tag + "\", not \"Enemy\"");
        // Weapons hit the parent of the collider they touch: the hit area sits on a
        // direct child (the body), tagged "Enemy", so the hits reach the chicken.
        const CircleCollider2D* collider = nullptr;
        for (const Transform* child : o.transform().children()) {
            const GameObject& c = child->gameObject();
            if (const auto* found = c.GetComponent<CircleCollider2D>(); found && c.tag == GameTag::Enemy)
                collider = found;
        }
        if (!collider || !collider->isTrigger()) {
            errors.Add(where + ": no trigger CircleCollider2D tagged \"Enemy\" on a direct child");
        }
        // One entry is pushed per pass, good or bad, so that the position in the result stays the
        // kind number.
        adaptors.push_back(errors.messages.size() == before ? adaptor : nullptr);
    }
    return adaptors;
}
