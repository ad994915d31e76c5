/*
 * Turns JSON fields into settings of engine components and registers a reader for each component
 * it covers. The small readers for numbers, colours, pairs and ranges keep the value already there
 * when a field is missing or malformed, and the component readers build on them. Problems go to
 * the error list while reading carries on where it can, so one pass may report several. Work that
 * has to wait for the finished objects is queued and run later with the list of them. Sound clips
 * are shared through a cache.
 */
#include "scene/FieldReaders.hpp"

#include <algorithm>
#include <map>
#include <memory>

#include "bosses/PatternShotController.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundFile.hpp"
#include "platform/math/Color.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SortingLayer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"

// Returns false both for a missing key, silently, and for a bad one, with a message. `out` needs
// room for maxCount values; with a shorter array the rest of it keeps what the caller put there.
bool ReadNumbers(const FieldReader& f, const char* key, std::size_t minCount, std::size_t maxCount, float* out) {
    auto it = f.json.find(key);
    if (it == f.json.end()) return false;
    if (!it->is_array() || it->size() < minCount || it->size() > maxCount) {
        f.errors.Add(f.where + ": field \"" + key + "\" must be an array of " + std::to_string(minCount) +
                     (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
        return false;
    }
    // Checks all entries before copying, so `out` is never left half written.
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) {
            f.errors.Add(f.where + ": field \"" + key + "\" must hold numbers only");
            return false;
        }
    }
    for (std::size_t i = 0; i < it->size(); ++i) out[i] = (*it)[i].get<float>();
    return true;
}

void ReadColor(const FieldReader& f, const char* key, Color& color) {
    // Alpha starts at 1, not at the present alpha: [0.2, 0.4, 0.6] gives an opaque colour even if
    // it was translucent before.
    float c[4] = {color.r, color.g, color.b, 1};
    if (ReadNumbers(f, key, 3, 4, c)) color = {c[0], c[1], c[2], c[3]};
}

bool ReadPair(const FieldReader& f, const char* key, Vector2& out) {
    float v[2] = {0, 0};
    if (!ReadNumbers(f, key, 2, 2, v)) return false;
    out = {v[0], v[1]};
    return true;
}

void ReadRange(const FieldReader& f, const char* key, ParticleRange& range) {
    auto it = f.json.find(key);
    if (it == f.json.end()) return;
    // A plain number makes a range from that one value; anything else must be a pair, or
    // ReadNumbers reports it.
    if (it->is_number()) {
        range = ParticleRange(it->get<float>());
        return;
    }
    float v[2] = {0, 0};
    if (ReadNumbers(f, key, 2, 2, v)) range = ParticleRange(v[0], v[1]);
}

void ReadSortingLayer(const FieldReader& f, Drawable& d) {
    std::string layer;
    f.Read("sortingLayer", layer);
    // Empty when the field is absent, blank or already reported as the wrong type; an unknown name
    // leaves the layer as it was.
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

namespace {
std::vector<TemplateStep>& Steps() {
    static std::vector<TemplateStep> steps;
    return steps;
}
}  // namespace

void DeferTemplateStep(TemplateStep step) { Steps().push_back(std::move(step)); }

void RunTemplateSteps(const std::vector<GameObject*>& built) {
    // The queue is emptied before the steps run, so a step may queue another without upsetting
    // this loop; the new one waits for the next call.
    std::vector<TemplateStep> steps = std::move(Steps());
    Steps().clear();
    for (TemplateStep& step : steps) step(built);
}

template <>
const char* ReferencedTypeName<SkeletonAnimation>() {
    return "SkeletonAnimation";
}
template <>
const char* ReferencedTypeName<ParticleSystem>() {
    return "ParticleSystem";
}
template <>
const char* ReferencedTypeName<PatternShotController>() {
    return "PatternShotController";
}
template <>
const char* ReferencedTypeName<SpriteRenderer>() {
    return "SpriteRenderer";
}
template <>
const char* ReferencedTypeName<Collider2D>() {
    return "Collider2D";
}

void ReadColliderBase(Collider2D& c, const FieldReader& f) {
    bool trigger = c.isTrigger();
    f.Read("isTrigger", trigger);
    c.SetIsTrigger(trigger);
    Vector2 offset;
    if (ReadPair(f, "offset", offset)) c.SetOffset(offset);
    if (f.Has("friction") || f.Has("bounciness")) {
        // Starts from the collider's present values, so giving only "bounciness" keeps the
        // friction. One negative number rejects both.
        PhysicsMaterial2D material{c.friction(), c.bounciness()};
        f.Read("friction", material.friction);
        f.Read("bounciness", material.bounciness);
        if (material.friction < 0 || material.bounciness < 0) {
            f.errors.Add(f.where + ": \"friction\" and \"bounciness\" must not be negative");
        } else {
            c.SetSharedMaterial(material);
        }
    }
}

AudioClip* SoundClip(const std::string& path) {
    // Allocated with new and never deleted, so the clips outlive static destruction at exit.
    // Entries are not erased, so the returned pointer, which the map still owns, stays valid for
    // the whole run.
    static auto* clips = new std::map<std::string, std::unique_ptr<AudioClip>>();
    auto it = clips->find(path);
    // Whatever the load returns is stored, so a path is loaded once even if it gives no sound.
    if (it == clips->end()) it = clips->emplace(path, SoundFile::Load(path)).first;
    return it->second.get();
}

namespace {
void ReadWorldSize(const FieldReader& f, const char* key, SpriteOptions& options) {
    // A number goes straight to the height; other kinds fall to ReadPair, which ignores a missing
    // key and reports a bad one.
    if (auto it = f.json.find(key); it != f.json.end() && it->is_number()) {
        options.worldSize.y = it->get<float>();  // a height; the width keeps the art's aspect
    } else {
        ReadPair(f, key, options.worldSize);
    }
}
}  // namespace

std::shared_ptr<Sprite> ReadSpriteFile(const FieldReader& f, const char* key) {
    std::string art;
    f.Read(key, art);
    if (art.empty()) return nullptr;
    SpriteOptions options;
    // The size key is made from the sprite's key: "icon" looks for "iconSize".
    ReadWorldSize(f, (std::string(key) + "Size").c_str(), options);
    std::shared_ptr<Sprite> sprite = Sprite::Load(art, options);
    // An unreadable sprite is reported but still returned, while a missing or empty name gives
    // null without a message here.
    if (!sprite || !sprite->valid()) f.errors.Add(f.where + ": the sprite \"" + art + "\" cannot be read");
    return sprite;
}

namespace {
void ReadSprite(SpriteRenderer& r, const FieldReader& f) {
    std::string art;
    f.Read("sprite", art);
    SpriteOptions options;
    ReadWorldSize(f, "size", options);
    ReadPair(f, "pivot", options.pivot);
    f.Read("pixelsPerUnit", options.pixelsPerUnit);
    ReadColor(f, "color", r.color);
    ReadSortingLayer(f, r);
    // Tested after the other fields, so their errors are reported as well even without art.
    if (art.empty()) {
        f.errors.Add(f.where + ": no \"sprite\"");
        return;
    }
    r.sprite = Sprite::Load(art, options);
    if (!r.sprite || !r.sprite->valid()) f.errors.Add(f.where + ": the sprite \"" + art + "\" cannot be read");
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
    a.clip = SoundClip(clip);
    if (a.clip->silent()) f.errors.Add(f.where + ": the sound \"" + clip + "\" gives no sound");
}

void ReadBody(Rigidbody2D& b, const FieldReader& f) {
    if (f.Has("bodyType")) {
        std::string type;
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
    }
    // Read after "bodyType" has been applied, so an explicit "isKinematic" has the last word;
    // without it the setter is not called and the body type stands.
    bool kinematic = b.isKinematic();
    f.Read("isKinematic", kinematic);
    if (f.Has("isKinematic")) b.SetIsKinematic(kinematic);
    // Each starts from the body's own value, so an absent field sets again what was there.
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

void ReadBox(BoxCollider2D& b, const FieldReader& f) {
    ReadColliderBase(b, f);
    Vector2 size;
    if (ReadPair(f, "size", size)) {
        if (size.x <= 0 || size.y <= 0) {
            f.errors.Add(f.where + ": \"size\" must be greater than 0 both ways");
        } else {
            b.SetSize(size);
        }
    }
}

void ReadPolygon(PolygonCollider2D& p, const FieldReader& f) {
    ReadColliderBase(p, f);
    auto it = f.json.find("points");
    if (it == f.json.end() || !it->is_array() || it->size() < 3) {
        f.errors.Add(f.where + ": \"points\" must be an array of at least 3 [x, y] points");
        return;
    }
    // Filled completely before SetPoints, so one bad entry leaves the collider's outline
    // untouched.
    std::vector<Vector2> points;
    for (const nlohmann::json& point : *it) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
            f.errors.Add(f.where + ": every entry of \"points\" must be [x, y]");
            return;
        }
        points.push_back({point[0].get<float>(), point[1].get<float>()});
    }
    p.SetPoints(std::move(points));
    // An outline that SetPoints cannot use shows as an empty point list afterwards.
    if (p.points().empty()) f.errors.Add(f.where + ": \"points\" do not make a simple outline with an area");
}
}  // namespace

void RegisterEngineComponents() {
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", ReadSprite);
    ComponentRegistry::Register<AudioSource>("AudioSource", ReadAudio);
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D", ReadBody);
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D", ReadBox);
    ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D", ReadPolygon);
}
