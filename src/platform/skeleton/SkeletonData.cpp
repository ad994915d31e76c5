/*
 * Turns JSON skeleton documents into shared, read-only skeletons and computes poses from them. A
 * load by path looks in a cache first, then reads the file and hands its text to the parser;
 * parsing given text skips the cache. The parser checks parts before the skins and animations that
 * refer to them, and loads sprites only once no error is left; a failed document gives an empty
 * skeleton, not a null pointer. Sampling starts from the rest pose, applies one animation, then
 * walks the parts parents first to build the final matrices and colours. That walk relies on the
 * evaluation order worked out during parsing.
 */
#include "platform/skeleton/SkeletonData.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/render/Sprite.hpp"

using json = nlohmann::json;

// Read back from the composed matrix, so it includes what the parents add, unlike the local
// `rotation`. atan2 limits the result to -180..180 degrees, so full turns are lost.
float PartPose::angle() const { return std::atan2(matrix.b, matrix.a) * Mathf::Rad2Deg; }

namespace {
// The map is built on the first call, so it is ready whenever it is needed. `std::less<>` lets
// Load search with a string_view without first building a string.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
    return cache;
}

float Ease(SkeletonEase ease, float u) {
    switch (ease) {
        case SkeletonEase::Step:
            return 0;
        case SkeletonEase::Smooth:
            return u * u * (3 - 2 * u);
        case SkeletonEase::Linear:
            break;
    }
    return u;
}

// The three overloads let the Sample template blend any channel type. Floats blend straight, with
// no wrap at a full turn: rotation keys 350 and 10 pass through 180 at the halfway point.
float Mix(float a, float b, float u) { return a + (b - a) * u; }
Vector2 Mix(Vector2 a, Vector2 b, float u) { return Vector2::Lerp(a, b, u); }
Color Mix(Color a, Color b, float u) { return Color::Lerp(a, b, u); }

// The value of one channel at `t`: held before the first key and after the last.
template <class T>
T Sample(const std::vector<SkeletonKey<T>>& keys, float t) {
    // `keys` must not be empty; SamplePose checks that before each call. These two returns also
    // leave `t` strictly between the first and last times, which is what stops the search below
    // from running past the end.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Of keys that share a time, the later one becomes the start of the segment. With times 0, 1,
    // 1, 2 and t = 1 the loop stops at i = 3, so the value jumps at 1 to the third key, and the
    // division below never sees two equal times.
    std::size_t i = 1;
    while (keys[i].time <= t) ++i;  // keys[i - 1].time <= t < keys[i].time
    const SkeletonKey<T>& a = keys[i - 1];
    const SkeletonKey<T>& b = keys[i];
    // The easing is that of the key that opens the segment, so the last key's easing has no
    // effect. Keys 10 at time 1 and 30 at time 3, sampled at 1.5, give u = 0.25: 15 when linear,
    // 13.125 when smooth.
    return Mix(a.value, b.value, Ease(a.ease, (t - a.time) / (b.time - a.time)));
}

}  // namespace

// Reads and checks a skeleton document. Every problem is collected with the
// field it is in, so one log shows all that is wrong with a file.
class SkeletonParser {
public:
    explicit SkeletonParser(std::string name) : name_(std::move(name)) {}

    // Use a parser for one document only: errors, part extras and skin lists pile up in its
    // members and are not reset here. The result is never null.
    std::shared_ptr<const SkeletonData> Run(std::string_view text) {
        std::shared_ptr<SkeletonData> data(new SkeletonData());
        data->name_ = name_;
        json doc;
        try {
            doc = json::parse(text.begin(), text.end());
        } catch (const json::parse_error& e) {
            Debug::LogError("Skeleton {}: not valid JSON ({}); it draws nothing", name_, e.what());
            return data;
        }
        ParseDocument(doc, *data);
        if (!errors_.empty()) {
            for (const std::string& e : errors_) Debug::LogError("Skeleton {}: {}", name_, e);
            Debug::LogError("Skeleton {}: {} error(s); the skeleton is empty and draws nothing", name_, errors_.size());
            // A new object is returned because `data` may be half filled, with parts but no
            // evaluation order for instance. The name is kept for later log messages.
            std::shared_ptr<SkeletonData> empty(new SkeletonData());
            empty->name_ = name_;
            return empty;
        }
        // Reached only when the whole document passed, so a rejected one loads no sprites. Art
        // that fails to load is logged but does not empty the skeleton.
        LoadArt(*data);
        return data;
    }

private:
    // Art wished for one part in one skin, before the sprites are loaded.
    struct ArtRef {
        // Empty means the part has no art.
        std::string path;
        bool hasPivot = false;
        // In image pixels, with y counted down from the top edge; LoadArt turns it over. Used only
        // when `hasPivot` is set, otherwise the image centre is taken.
        Vector2 pivot;
    };
    // What the parser must remember about a part but the finished data does not hold in this form.
    // `extras_[i]` belongs to `data.parts_[i]`, so both lists must grow together.
    struct PartExtra {
        // Kept as a name until all parts are read, since a part may name a parent that comes later
        // in the array.
        std::string parentName;
        ArtRef art;
        // 0 means not given; LoadArt then uses the document's value.
        float pixelsPerUnit = 0;
        Vector2 size;
    };

    // Only records the problem. Any entry in `errors_` makes Run drop the whole document, whereas
    // Warn logs at once and leaves the result alone.
    void Error(const std::string& field, const std::string& message) {
        errors_.push_back(fmt::format("{}: {}", field, message));
    }
    void Warn(const std::string& field, const std::string& message) {
        Debug::LogWarning("Skeleton {}: {}: {}", name_, field, message);
    }
    // `object` must already be known to be a JSON object. A misspelt optional field therefore
    // shows up as a warning, and the skeleton still loads with that field's default.
    void CheckFields(const json& object, const std::string& where, std::initializer_list<std::string_view> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
                Warn(where.empty() ? it.key() : where + "." + it.key(), "unknown field, ignored");
            }
        }
    }

    // Field readers: absent leaves `out` as it is; a wrong type is an error.
    bool Number(const json& o, const char* key, const std::string& where, float& out) {
        // False means either absent or wrong, and only the second has been reported. A caller that
        // requires the field has to test `contains` itself to tell the two apart.
        auto it = o.find(key);
        if (it == o.end()) return false;
        if (!it->is_number()) {
            Error(where + "." + key, "must be a number");
            return false;
        }
        out = it->get<float>();
        // JSON numbers are held as doubles, so 1e39 passes `is_number` but is infinite as a float.
        // Such a value would spread through every matrix built from it.
        if (!std::isfinite(out)) {
            Error(where + "." + key, "must be a finite number");
            return false;
        }
        return true;
    }
    bool Text(const json& o, const char* key, const std::string& where, std::string& out) {
        auto it = o.find(key);
        if (it == o.end()) return false;
        if (!it->is_string()) {
            Error(where + "." + key, "must be a string");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }
    bool Pair(const json& v, const std::string& field, Vector2& out) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Error(field, "must be a pair of numbers [x, y]");
            return false;
        }
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    bool Pair(const json& o, const char* key, const std::string& where, Vector2& out) {
        auto it = o.find(key);
        if (it == o.end()) return false;
        return Pair(*it, where + "." + key, out);
    }
    // A scale: one number for both axes or [x, y].
    bool Scale(const json& o, const char* key, const std::string& where, Vector2& out) {
        auto it = o.find(key);
        if (it == o.end()) return false;
        // A single number is uniform: 1.5 becomes [1.5, 1.5].
        if (it->is_number()) {
            out = {it->get<float>(), it->get<float>()};
            return true;
        }
        return Pair(*it, where + "." + key, out);
    }
    bool ColorValue(const json& o, const char* key, const std::string& where, Color& out) {
        auto it = o.find(key);
        if (it == o.end()) return false;
        const std::string field = where + "." + key;
        if (it->is_string()) {
            const std::string s = it->get<std::string>();
            // Checking every digit here, and the length just below, means stoul cannot throw and
            // at most eight digits reach it, which fit in 32 bits.
            const bool hex = s.size() > 1 && s[0] == '#' &&
                             std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(c); });
            if (!hex || (s.size() != 7 && s.size() != 9)) {
                Error(field, fmt::format("'{}' is not a colour (#RRGGBB or #RRGGBBAA)", s));
                return false;
            }
            std::uint32_t v = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
            // Six digits carry no alpha, so they move up one byte and become opaque: #FF8000 turns
            // into 0xFF8000FF.
            if (s.size() == 7) v = (v << 8) | 0xFF;
            out = Color::FromRGBA(v);
            return true;
        }
        if (it->is_array() && (it->size() == 3 || it->size() == 4) &&
            std::all_of(it->begin(), it->end(), [](const json& c) { return c.is_number(); })) {
            // Alpha starts at 1 for the three-number form. Numbers outside 0..1 are clamped
            // without an error: [2, 0.5, -1] becomes (1, 0.5, 0, 1).
            float c[4] = {1, 1, 1, 1};
            for (std::size_t i = 0; i < it->size(); ++i) c[i] = std::clamp((*it)[i].get<float>(), 0.0f, 1.0f);
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
        Error(field, "must be a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b] / [r, g, b, a] in 0..1");
        return false;
    }
    // A skin entry or a part's art: a path, null (no art) or {"art": path, "pivot": [x, y]}.
    bool Art(const json& v, const std::string& field, ArtRef& out) {
        if (v.is_null()) {
            // Null removes the art the part would otherwise have in this skin. That differs from
            // leaving the part out of the skin, which keeps the part's own art.
            out = {};
            return true;
        }
        if (v.is_string()) {
            out = {v.get<std::string>(), false, {}};
            return true;
        }
        if (v.is_object()) {
            CheckFields(v, field, {"art", "pivot"});
            out = {};
            if (!Text(v, "art", field, out.path)) {
                // Text has already reported an "art" of the wrong type, so only a missing one is
                // added here. Returning true in either case does no harm, as the recorded error
                // rejects the document.
                if (!v.contains("art")) Error(field + ".art", "is required");
            }
            out.hasPivot = Pair(v, "pivot", field, out.pivot);
            return true;
        }
        Error(field, "must be an art path, null, or {\"art\": path, \"pivot\": [x, y]}");
        return false;
    }

    void ParseDocument(const json& doc, SkeletonData& data) {
        if (!doc.is_object()) {
            Error("(document)", "must be a JSON object with \"parts\"");
            return;
        }
        CheckFields(doc, "", {"pixelsPerUnit", "defaultSkin", "parts", "skins", "animations"});
        if (Number(doc, "pixelsPerUnit", "", pixelsPerUnit_) && pixelsPerUnit_ <= 0) {
            Error("pixelsPerUnit", "must be above 0");
        }
        ParseParts(doc, data);
        if (!errors_.empty()) return;  // skins and animations name parts
        ParseSkins(doc, data);
        ParseAnimations(doc, data);
    }

    // Works in stages: read each part, resolve parent names, measure depth, then sort. Each stage
    // needs clean results from the one before, so the method returns as soon as a stage has left
    // errors.
    void ParseParts(const json& doc, SkeletonData& data) {
        auto it = doc.find("parts");
        if (it == doc.end() || !it->is_array() || it->empty()) {
            Error("parts", "must be a non-empty array of parts");
            return;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& p = (*it)[i];
            const std::string where = fmt::format("parts[{}]", i);
            if (!p.is_object()) {
                Error(where, "must be an object");
                continue;
            }
            CheckFields(
                p, where,
                {"name", "art", "pivot", "parent", "position", "rotation", "scale", "order", "size", "pixelsPerUnit"});
            SkeletonData::Part part;
            PartExtra extra;
            if (!p.contains("name")) {
                Error(where + ".name", "is required");
            } else if (Text(p, "name", where, part.name)) {
                if (part.name.empty()) {
                    Error(where + ".name", "must not be empty");
                } else if (data.FindPart(part.name) >= 0) {
                    Error(where + ".name", fmt::format("part '{}' is named twice", part.name));
                }
            }
            Text(p, "parent", where, extra.parentName);
            // Unlike a skin entry, a part takes no object form here, because its pivot is a field
            // of the part itself.
            if (auto a = p.find("art"); a != p.end()) {
                if (!a->is_string() && !a->is_null()) {
                    Error(where + ".art", "must be an art path or null");
                } else if (a->is_string()) {
                    extra.art.path = a->get<std::string>();
                }
            }
            extra.art.hasPivot = Pair(p, "pivot", where, extra.art.pivot);
            Pair(p, "position", where, part.position);
            Number(p, "rotation", where, part.rotation);
            Scale(p, "scale", where, part.scale);
            // Read as a float so that 1.5 can be reported instead of being cut to 1.
            float order = 0;
            if (Number(p, "order", where, order)) {
                if (order != std::floor(order)) Error(where + ".order", "must be a whole number");
                part.order = static_cast<int>(order);
            }
            if (Pair(p, "size", where, extra.size) &&
                (extra.size.x < 0 || extra.size.y < 0 || (extra.size.x == 0 && extra.size.y == 0))) {
                Error(where + ".size", "must be [width, height] in world units, not negative, not both 0");
            }
            if (Number(p, "pixelsPerUnit", where, extra.pixelsPerUnit) && extra.pixelsPerUnit <= 0) {
                Error(where + ".pixelsPerUnit", "must be above 0");
            }
            // Added even when some of its fields were wrong, so the two lists stay in step and
            // later duplicates of this name are still found.
            data.parts_.push_back(std::move(part));
            extras_.push_back(std::move(extra));
        }
        if (!errors_.empty()) return;

        const int n = static_cast<int>(data.parts_.size());
        for (int i = 0; i < n; ++i) {
            const std::string& parent = extras_[static_cast<std::size_t>(i)].parentName;
            if (parent.empty()) continue;
            const int p = data.FindPart(parent);
            if (p < 0) {
                Error(fmt::format("parts[{}].parent", i), fmt::format("no part named '{}'", parent));
            } else if (p == i) {
                Error(fmt::format("parts[{}].parent", i), "a part cannot be its own parent");
            } else {
                data.parts_[static_cast<std::size_t>(i)].parent = p;
            }
        }
        if (!errors_.empty()) return;
        // The number of ancestors of each part: 0 for a root, 1 for its children.
        std::vector<int> depth(static_cast<std::size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
            int d = 0;
            for (int p = data.parts_[static_cast<std::size_t>(i)].parent; p >= 0;
                 p = data.parts_[static_cast<std::size_t>(p)].parent) {
                // Without a cycle a part has at most n - 1 ancestors, so a count above n proves a
                // loop and ends what would be an endless walk. With two parts that name each
                // other, the third step triggers it.
                if (++d > n) {
                    Error(fmt::format("parts[{}].parent", i),
                          fmt::format("part '{}' is its own ancestor (a parent cycle)",
                                      data.parts_[static_cast<std::size_t>(i)].name));
                    break;
                }
            }
            depth[static_cast<std::size_t>(i)] = d;
        }
        if (!errors_.empty()) return;
        for (int i = 0; i < n; ++i) {
            data.evalOrder_.push_back(i);
            data.drawOrder_.push_back(i);
        }
        // Parents must come before their children, as SamplePose multiplies by the parent's
        // finished matrix. For hand, body, arm with depths 2, 0, 1 the result is 1, 2, 0.
        std::stable_sort(data.evalOrder_.begin(), data.evalOrder_.end(), [&](int a, int b) {
            return depth[static_cast<std::size_t>(a)] < depth[static_cast<std::size_t>(b)];
        });
        // Depends on `order` alone, not on the hierarchy, so a child can be drawn before its
        // parent. The stable sort keeps equal orders in document order.
        std::stable_sort(data.drawOrder_.begin(), data.drawOrder_.end(), [&](int a, int b) {
            return data.parts_[static_cast<std::size_t>(a)].order < data.parts_[static_cast<std::size_t>(b)].order;
        });
    }

    void ParseSkins(const json& doc, SkeletonData& data) {
        // The "default" skin: every part with its own art.
        skinNames_.push_back("default");
        std::vector<ArtRef> base;
        for (const PartExtra& e : extras_) base.push_back(e.art);
        skinArt_.push_back(base);

        if (auto it = doc.find("skins"); it != doc.end()) {
            if (!it->is_object()) {
                Error("skins", "must be an object of skins by name");
            } else {
                // nlohmann::json objects iterate in key order, not document order. Skins "zebra"
                // and "ash" get indices 2 and 1, after "default" at 0; animations are ordered by
                // name in the same way.
                for (auto s = it->begin(); s != it->end(); ++s) {
                    const std::string where = "skins." + s.key();
                    if (!s->is_object()) {
                        Error(where, "must be an object mapping part names to art");
                        continue;
                    }
                    // A skin lists only what it changes. The start is always the parts' own art,
                    // so overrides in a "default" entry do not carry over to the other skins.
                    std::vector<ArtRef> art = base;
                    for (auto e = s->begin(); e != s->end(); ++e) {
                        const int part = data.FindPart(e.key());
                        if (part < 0) {
                            Error(where + "." + e.key(), fmt::format("no part named '{}'", e.key()));
                            continue;
                        }
                        ArtRef ref;
                        if (!Art(*e, where + "." + e.key(), ref)) continue;
                        // A skin's art keeps the part's pivot unless it gives its own.
                        if (!ref.hasPivot) {
                            ref.hasPivot = base[static_cast<std::size_t>(part)].hasPivot;
                            ref.pivot = base[static_cast<std::size_t>(part)].pivot;
                        }
                        art[static_cast<std::size_t>(part)] = ref;
                    }
                    if (s.key() == "default") {
                        skinArt_[0] = std::move(art);
                    } else {
                        skinNames_.push_back(s.key());
                        skinArt_.push_back(std::move(art));
                    }
                }
            }
        }
        std::string defaultSkin = "default";
        Text(doc, "defaultSkin", "", defaultSkin);
        // Looked up after all skins are read. The index stays right later because LoadArt builds
        // the final skins in this same order.
        const auto found = std::find(skinNames_.begin(), skinNames_.end(), defaultSkin);
        if (found == skinNames_.end()) {
            Error("defaultSkin", fmt::format("no skin named '{}'", defaultSkin));
        } else {
            data.defaultSkin_ = static_cast<int>(found - skinNames_.begin());
        }
    }

    template <class T, class Read>
    void Channel(const json& key, const char* name, const std::string& where, float time, SkeletonEase ease,
                 std::vector<SkeletonKey<T>>& keys, Read read) {
        // A key without this channel adds nothing, so each channel has its own list and timing. If
        // rotation is set at times 0 and 2 and the key at 1 has only an offset, rotation blends
        // straight from 0 to 2.
        T value{};
        if (read(key, name, where, value)) keys.push_back({time, value, ease});
    }

    void ParseAnimations(const json& doc, SkeletonData& data) {
        auto it = doc.find("animations");
        if (it == doc.end()) return;
        if (!it->is_object()) {
            Error("animations", "must be an object of animations by name");
            return;
        }
        for (auto a = it->begin(); a != it->end(); ++a) {
            const std::string where = "animations." + a.key();
            if (!a->is_object()) {
                Error(where, "must be an object with \"tracks\"");
                continue;
            }
            CheckFields(*a, where, {"duration", "loop", "tracks"});
            SkeletonData::Animation anim;
            anim.name = a.key();
            // Without a duration, the end is taken from the latest key once all tracks are read.
            const bool hasDuration = Number(*a, "duration", where, anim.duration);
            if (hasDuration && anim.duration < 0) Error(where + ".duration", "must not be negative");
            if (auto l = a->find("loop"); l != a->end()) {
                if (l->is_boolean()) {
                    anim.loop = l->get<bool>();
                } else {
                    Error(where + ".loop", "must be true or false");
                }
            }
            float lastTime = 0;
            auto tracks = a->find("tracks");
            if (tracks != a->end() && !tracks->is_object()) {
                Error(where + ".tracks", "must be an object of key lists by part name");
            } else if (tracks != a->end()) {
                for (auto t = tracks->begin(); t != tracks->end(); ++t) {
                    const std::string tw = where + ".tracks." + t.key();
                    const int part = data.FindPart(t.key());
                    if (part < 0) {
                        Error(tw, fmt::format("no part named '{}'", t.key()));
                        continue;
                    }
                    if (!t->is_array()) {
                        Error(tw, "must be an array of keys");
                        continue;
                    }
                    SkeletonData::Track track;
                    track.part = part;
                    float previous = 0;
                    for (std::size_t k = 0; k < t->size(); ++k) {
                        const json& key = (*t)[k];
                        const std::string kw = fmt::format("{}[{}]", tw, k);
                        if (!key.is_object()) {
                            Error(kw, "must be an object with \"time\"");
                            continue;
                        }
                        CheckFields(key, kw, {"time", "rotation", "offset", "scale", "tint", "flash", "ease"});
                        float time = 0;
                        if (!Number(key, "time", kw, time)) {
                            if (!key.contains("time")) Error(kw + ".time", "is required");
                            continue;
                        }
                        if (time < 0) Error(kw + ".time", "must not be negative");
                        // Sample needs ascending times. Equal times are allowed and make an
                        // instant jump. The first key is exempt because `previous` is still 0
                        // then, and a negative time has already been reported.
                        if (k > 0 && time < previous) {
                            Error(kw + ".time", fmt::format("{} comes before the previous key's {}", time, previous));
                        }
                        if (hasDuration && time > anim.duration) {
                            Error(kw + ".time", fmt::format("{} is after the duration {}", time, anim.duration));
                        }
                        previous = time;
                        // Runs over all tracks of the animation, unlike `previous`, which restarts
                        // with each track.
                        lastTime = std::max(lastTime, time);
                        SkeletonEase ease = SkeletonEase::Linear;
                        std::string easeName;
                        if (Text(key, "ease", kw, easeName)) {
                            if (easeName == "linear") {
                                ease = SkeletonEase::Linear;
                            } else if (easeName == "step") {
                                ease = SkeletonEase::Step;
                            } else if (easeName == "smooth") {
                                ease = SkeletonEase::Smooth;
                            } else {
                                Error(kw + ".ease",
                                      fmt::format("'{}' is not \"linear\", \"step\" or \"smooth\"", easeName));
                            }
                        }
                        // These wrappers give the member readers one common call shape for
                        // Channel, and pick the keyed overload of Pair.
                        auto num = [this](const json& o, const char* n, const std::string& w, float& v) {
                            return Number(o, n, w, v);
                        };
                        auto pair = [this](const json& o, const char* n, const std::string& w, Vector2& v) {
                            return Pair(o, n, w, v);
                        };
                        auto scale = [this](const json& o, const char* n, const std::string& w, Vector2& v) {
                            return Scale(o, n, w, v);
                        };
                        auto colour = [this](const json& o, const char* n, const std::string& w, Color& v) {
                            return ColorValue(o, n, w, v);
                        };
                        Channel(key, "rotation", kw, time, ease, track.rotation, num);
                        Channel(key, "offset", kw, time, ease, track.offset, pair);
                        Channel(key, "scale", kw, time, ease, track.scale, scale);
                        Channel(key, "tint", kw, time, ease, track.tint, colour);
                        Channel(key, "flash", kw, time, ease, track.flash, colour);
                    }
                    anim.tracks.push_back(std::move(track));
                }
            }
            // Keys ending at 0.5 in one track and 1.2 in another give 1.2; an animation without
            // keys gets 0 and is a still pose.
            if (!hasDuration) anim.duration = lastTime;
            data.animations_.push_back(std::move(anim));
        }
    }

    // Loads every skin's sprites. Sprites are drawn from their lower-left corner,
    // so the pivot becomes an offset in world units.
    void LoadArt(SkeletonData& data) {
        for (std::size_t s = 0; s < skinNames_.size(); ++s) {
            SkeletonData::Skin skin;
            skin.name = skinNames_[s];
            for (std::size_t i = 0; i < data.parts_.size(); ++i) {
                const ArtRef& ref = skinArt_[s][i];
                SkeletonData::PartArt art;
                // With an empty path the entry is still added below, without a sprite, so
                // `skin.art` keeps one entry for each part.
                if (!ref.path.empty()) {
                    const PartExtra& extra = extras_[i];
                    SpriteOptions options;
                    options.pixelsPerUnit = extra.pixelsPerUnit > 0 ? extra.pixelsPerUnit : pixelsPerUnit_;
                    options.worldSize = extra.size;
                    // The sprite's own pivot stays at its corner because the offset is worked out
                    // separately below; setting both would shift the art twice.
                    options.pivot = {0, 0};
                    art.sprite = LoadSprite(ref.path, options, skin.name, data.parts_[i].name);
                    const Vector2 px = art.sprite->pixelSize(), size = art.sprite->size();
                    // Guards the divisions below against an image with no pixels.
                    if (px.x > 0 && px.y > 0) {
                        const Vector2 pivot = ref.hasPivot ? ref.pivot : px * 0.5f;
                        // Scales pixels to world units and flips y from the top edge to the
                        // bottom. A 100 x 200 image drawn 1 x 2 units with pivot [50, 150] gives
                        // (0.5, (1 - 0.75) * 2) = (0.5, 0.5). Without a pivot it is the centre,
                        // (0.5, 1).
                        art.pivot = {pivot.x / px.x * size.x, (1 - pivot.y / px.y) * size.y};
                    }
                }
                skin.art.push_back(std::move(art));
            }
            data.skins_.push_back(std::move(skin));
        }
    }

    std::shared_ptr<Sprite> LoadSprite(const std::string& path, const SpriteOptions& options, const std::string& skin,
                                       const std::string& part) {
        auto sprite = Sprite::Load(path, options);
        // Logged directly rather than through Error, so one bad image costs one part in one skin
        // and not the whole skeleton.
        if (!sprite->valid()) {
            Debug::LogError("Skeleton {}: skin '{}', part '{}': art '{}' cannot be drawn; the part stays invisible",
                            name_, skin, part, path);
        }
        return sprite;
    }

    std::string name_;
    // Used when neither the document nor the part gives a value.
    float pixelsPerUnit_ = 100;
    std::vector<std::string> errors_;
    std::vector<PartExtra> extras_;
    std::vector<std::string> skinNames_;
    // First index is the skin, as in `skinNames_`; second is the part, as in `data.parts_`.
    std::vector<std::vector<ArtRef>> skinArt_;
};

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
    auto& cache = Cache();
    // Failed loads are cached too, so asking again for a missing file returns the same empty
    // skeleton without reading or logging again until ClearCache.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // Only the data folder: a skeleton left in the current folder, or a path out of the data folder, is not used.
    const std::string file = Resources::Resolve(path);
    std::shared_ptr<const SkeletonData> data;
    std::string text;
    bool read = false;
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        // False when the file could not be opened. An empty file sets the failure state on `ss`,
        // not on `in`, so it still goes to the parser, which reports it as invalid JSON.
        read = static_cast<bool>(in);
        text = ss.str();
    }
    if (file.empty() || !read) {
        Debug::LogError("Skeleton {}: {}; it draws nothing", path,
                        file.empty() ? fmt::format("no such file under {}", Resources::dataDirectory())
                                     : fmt::format("cannot read {}", file));
        std::shared_ptr<SkeletonData> empty(new SkeletonData());
        empty->name_ = std::string(path);
        data = std::move(empty);
    } else {
        data = SkeletonParser(std::string(path)).Run(text);
    }
    // Keyed by the path as it was asked for, not the resolved file, so two spellings of one path
    // are loaded separately.
    cache.emplace(std::string(path), data);
    return data;
}

// Every call builds a new skeleton and leaves the cache untouched, even if `name` equals a loaded
// path.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view json, std::string name) {
    return SkeletonParser(std::move(name)).Run(json);
}

// Drops only the cache's own references. Skeletons still held elsewhere live on, and the next Load
// reads the file again.
void SkeletonData::ClearCache() { Cache().clear(); }

// Exact, case-sensitive match; -1 if there is none. The parser also calls it while `parts_` is
// still being filled, and then it sees just the parts added so far.
int SkeletonData::FindPart(std::string_view name) const {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindSkin(std::string_view name) const {
    for (std::size_t i = 0; i < skins_.size(); ++i) {
        if (skins_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The -1 for an unknown name can go straight to SamplePose, which then gives the rest pose.
int SkeletonData::FindAnimation(std::string_view name) const {
    for (std::size_t i = 0; i < animations_.size(); ++i) {
        if (animations_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void SkeletonData::SamplePose(int animation, float time, SkeletonPose& out) const {
    // Every part is written again below, so `out` can be reused from frame to frame without old
    // values showing through.
    out.parts.resize(parts_.size());
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        PartPose& p = out.parts[i];
        p.position = parts_[i].position;
        p.rotation = parts_[i].rotation;
        p.scale = parts_[i].scale;
        p.tint = Color::white();
        p.flash = Color::clear();
    }
    if (animation >= 0 && animation < static_cast<int>(animations_.size())) {
        const Animation& a = animations_[static_cast<std::size_t>(animation)];
        // Time past the end holds the last pose. `loop` is not looked at here, so a caller that
        // wants repetition must wrap the time first. The parser's ban on negative durations keeps
        // the clamp range valid.
        const float t = std::clamp(time, 0.0f, a.duration);
        for (const Track& track : a.tracks) {
            PartPose& p = out.parts[static_cast<std::size_t>(track.part)];
            // Rotation and offset add to the rest pose and scale multiplies it, so 0 and 1 are the
            // neutral values: rest rotation 30 with key 10 gives 40, rest scale 2 with key 0.5
            // gives 1. Tint and flash replace their defaults instead.
            if (!track.rotation.empty()) p.rotation += Sample(track.rotation, t);
            if (!track.offset.empty()) p.position += Sample(track.offset, t);
            if (!track.scale.empty()) {
                const Vector2 s = Sample(track.scale, t);
                p.scale = {p.scale.x * s.x, p.scale.y * s.y};
            }
            if (!track.tint.empty()) p.tint = Sample(track.tint, t);
            if (!track.flash.empty()) p.flash = Sample(track.flash, t);
        }
    }
    // Has to follow the animation step, since a child takes its parent's final matrix, tint and
    // flash, which already include those of the parent's own ancestors.
    for (int i : evalOrder_) {
        PartPose& p = out.parts[static_cast<std::size_t>(i)];
        const Affine2D local = Affine2D::TRS(p.position, p.rotation, p.scale);
        const int parent = parts_[static_cast<std::size_t>(i)].parent;
        if (parent < 0) {
            p.matrix = local;
            continue;
        }
        const PartPose& up = out.parts[static_cast<std::size_t>(parent)];
        p.matrix = up.matrix * local;
        p.tint = up.tint * p.tint;
        // Flashes do not add up: the one with the higher alpha wins, and a tie keeps the part's
        // own. A parent at 0.8 overrides a child at 0.3.
        if (up.flash.a > p.flash.a) p.flash = up.flash;
    }
}

bool SkeletonData::ReportMissing(std::string_view what, std::string_view name) const {
    // The kind is part of the key, so a missing skin and a missing animation of the same name are
    // each reported. Later calls with the same pair return false without logging, which keeps a
    // lookup repeated each frame from flooding the log.
    const std::string key = fmt::format("{}:{}", what, name);
    if (reported_.contains(key)) return false;
    reported_.insert(key);
    Debug::LogWarning("Skeleton {}: no {} named '{}'", name_, what, name);
    return true;
}
