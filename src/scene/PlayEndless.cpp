/*
 * Turns the endless mode's JSON text into the settings of an EndLessMode component.
 * BuildPlayEndless creates the component, supplies lookups that find templates by name in the
 * level, and hands the text to ReadEndlessContent, which fills the scalar fields, chicken lists,
 * paths and projectile in turn. The small readers report a bad entry and skip it, so that one pass
 * lists many problems. The level's chicken list and drops must therefore be in place before the
 * build, or the names will not resolve.
 */
#include "scene/PlayEndless.hpp"

#include <fmt/format.h>

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "endless/EndLessMode.hpp"
#include "enemies/Chicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "level/DVLoadMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Resources.hpp"
#include "player/DVItem.hpp"
#include "player/ItemKinds.hpp"
#include "scene/PlayLevel.hpp"

using json = nlohmann::json;

namespace {
// Why each path list needs its size, for the message when it is short.
constexpr std::array<const char*, 4> kPathNeeds{
    "up to 3 for a turn of kind 1 and 1 for kind 2 at once in one orientation",
    "1 for a turn of kind 3",
    "1 for a turn of kind 4",
    "1 for a turn of kind 5",
};

// Accepts two or three numbers but uses only the first two: [1, 2, 5] gives (1, 2, 0). The size is
// checked before the elements are read, so the indexing below stays in range.
std::optional<Vector3> Point(const json& p) {
    if (!p.is_array() || p.size() < 2 || p.size() > 3) return std::nullopt;
    for (const json& v : p) {
        if (!v.is_number()) return std::nullopt;
    }
    return Vector3(p[0].get<float>(), p[1].get<float>(), 0);
}

// Bad points are reported, counted from 1, and left out, while the good ones keep their order.
std::vector<Vector3> Points(const json& list, const std::string& where, ContentErrors& errors) {
    std::vector<Vector3> out;
    if (!list.is_array()) {
        errors.Add(where + " must be a list of [x, y] points");
        return out;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (std::optional<Vector3> p = Point(list[i])) {
            out.push_back(*p);
        } else {
            errors.Add(fmt::format("{}: point {} is not [x, y]", where, i + 1));
        }
    }
    // Counts only the points that were accepted: a list of one good and one bad point gets both
    // messages.
    if (out.size() < 2) errors.Add(where + " needs at least 2 points");
    return out;
}

// A missing key gives an empty list without a message; the caller's count check reports it if the
// paths are needed.
std::vector<PathInfor> ReadPaths(const json& doc, const char* key, const std::string& file, ContentErrors& errors) {
    std::vector<PathInfor> out;
    auto it = doc.find(key);
    if (it == doc.end()) return out;
    if (!it->is_array()) {
        errors.Add(fmt::format("{}: \"{}\" must be a list of paths", file, key));
        return out;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& p = (*it)[i];
        const std::string where = fmt::format("{}: \"{}\" path {}", file, key, i + 1);
        if (!p.is_object() || !p.contains("points")) {
            errors.Add(where + " must be an object with \"points\"");
            continue;
        }
        PathInfor path;
        path.Path = Points(p["points"], where + " \"points\"", errors);
        if (p.contains("flip")) {
            path.FlipPath = Points(p["flip"], where + " \"flip\"", errors);
        } else {
            // Without a "flip" list the second path is the first mirrored about x = 0: (2, 3)
            // becomes (-2, 3).
            for (Vector3 v : path.Path) path.FlipPath.push_back({-v.x, v.y, v.z});
        }
        // A path too short in either form is dropped, and Points has already said why. One that
        // lost a bad point but still has two is kept.
        if (path.Path.size() >= 2 && path.FlipPath.size() >= 2) out.push_back(std::move(path));
    }
    return out;
}

// Resolves names in file order. A name listed twice is added twice, and a missing key gives an
// empty list, as in ReadPaths.
std::vector<Chicken*> ReadTemplates(const json& doc, const char* key, const std::string& file,
                                    const EndlessLookups& lookups, ContentErrors& errors) {
    std::vector<Chicken*> out;
    auto it = doc.find(key);
    if (it == doc.end()) return out;
    if (!it->is_array()) {
        errors.Add(fmt::format("{}: \"{}\" must be a list of chicken template names", file, key));
        return out;
    }
    for (const json& name : *it) {
        if (!name.is_string()) {
            errors.Add(fmt::format("{}: \"{}\" holds {}, not a template name", file, key, name.dump()));
            continue;
        }
        // An unset lookup is treated like an unknown name, since calling an empty std::function
        // would throw.
        Chicken* c = lookups.chicken ? lookups.chicken(name.get<std::string>()) : nullptr;
        if (c) {
            out.push_back(c);
        } else {
            errors.Add(fmt::format("{}: \"{}\" names \"{}\", which is not a chicken template", file, key,
                                   name.get<std::string>()));
        }
    }
    return out;
}

// Tuning fields by name: what a content author may override.
void ReadFields(const json& doc, const std::string& file, EndLessMode& m, ContentErrors& errors) {
    // Without "fields" the component keeps the values it was constructed with.
    auto it = doc.find("fields");
    if (it == doc.end()) return;
    if (!it->is_object()) {
        errors.Add(file + ": \"fields\" must be an object");
        return;
    }
    // Each name is paired with the address of a member of `m`, so a value that passes its check is
    // written straight into the component.
    const std::array<std::pair<const char*, float*>, 21> floats{{
        {"DelayTime1", &m.DelayTime1},         {"DelayTime2", &m.DelayTime2},
        {"DelayTime3", &m.DelayTime3},         {"DelayTime4", &m.DelayTime4},
        {"DelayTime5", &m.DelayTime5},         {"DelayTurnTime1", &m.DelayTurnTime1},
        {"DelayTurnTime2", &m.DelayTurnTime2}, {"DelayTurnTime3", &m.DelayTurnTime3},
        {"DelayTurnTime4", &m.DelayTurnTime4}, {"DelayTurnTime5", &m.DelayTurnTime5},
        {"HealthLevel1", &m.HealthLevel1},     {"HealthLevel2", &m.HealthLevel2},
        {"HealthLevel3", &m.HealthLevel3},     {"HealthLevel4", &m.HealthLevel4},
        {"HealthLevel5", &m.HealthLevel5},     {"MoveSpeed1", &m.MoveSpeed1},
        {"MoveSpeed2", &m.MoveSpeed2},         {"MoveSpeed3", &m.MoveSpeed3},
        {"MoveSpeed4", &m.MoveSpeed4},         {"MoveSpeed5", &m.MoveSpeed5},
        {"RateAttack", &m.RateAttack},
    }};
    const std::array<std::pair<const char*, int*>, 5> ints{{
        {"NumTurnToBonus1", &m.NumTurnToBonus1},
        {"NumTurnToBonus2", &m.NumTurnToBonus2},
        {"NumTurnToBonus3", &m.NumTurnToBonus3},
        {"NumTurnToBonus4", &m.NumTurnToBonus4},
        {"NumTurnToBonus5", &m.NumTurnToBonus5},
    }};
    // Walks the document's keys and not the tables, so that a misspelt name is found and reported.
    for (const auto& [key, value] : it->items()) {
        const std::string where = fmt::format("{}: field \"{}\"", file, key);
        bool known = false;
        for (const auto& [name, field] : floats) {
            if (key != name) continue;
            known = true;
            // The type is tested first, because get<float>() throws on a value such as a string.
            // Zero is accepted.
            if (!value.is_number() || value.get<float>() < 0) {
                errors.Add(where + " must be a number, not negative");
            } else {
                *field = value.get<float>();
            }
        }
        for (const auto& [name, field] : ints) {
            if (key != name) continue;
            known = true;
            // Read as long long for the range check, so a number too large for int is compared
            // before it is narrowed.
            if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 1000) {
                errors.Add(where + " must be a whole number from 1 to 1000");
            } else {
                *field = value.get<int>();
            }
        }
        // Known names are marked even when their value was refused, so a bad value does not also
        // get this message.
        if (!known) errors.Add(where + " is not a field of the endless generator");
    }
}
}  // namespace

void ReadEndlessContent(const std::string& text, const std::string& file, const EndlessLookups& lookups,
                        EndLessMode& mode, ContentErrors& errors) {
    json doc;
    // A syntax error ends the read before `mode` is touched.
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        errors.Add(fmt::format("{}: not a JSON document: {}", file, e.what()));
        return;
    }
    if (!doc.is_object()) {
        errors.Add(file + ": must be a JSON object");
        return;
    }
    // Read before the lists, because it decides whether the kind 5 chickens and paths are
    // required.
    if (auto it = doc.find("kind5Enabled"); it != doc.end()) {
        if (it->is_boolean()) {
            mode.Kind5Enabled = it->get<bool>();
        } else {
            errors.Add(file + ": \"kind5Enabled\" must be true or false");
        }
    }
    ReadFields(doc, file, mode, errors);

    const std::array<std::vector<Chicken*>*, 5> lists{&mode.Chickens1, &mode.Chickens2, &mode.Chickens3,
                                                      &mode.Chickens4, &mode.Chickens5};
    // Kinds count from 1 and the array from 0, so kind 3 fills lists[2], which is Chickens3.
    for (int k = 1; k <= EndLessMode::kKinds; ++k) {
        const std::string key = fmt::format("Chickens{}", k);
        *lists[static_cast<std::size_t>(k - 1)] = ReadTemplates(doc, key.c_str(), file, lookups, errors);
        // Kinds 1 to 4 must have a template; kind 5 only when enabled. Its list is read either
        // way, so bad names in it are still reported.
        const bool runs = k < 5 || mode.Kind5Enabled;
        if (runs && lists[static_cast<std::size_t>(k - 1)]->empty()) {
            errors.Add(fmt::format("{}: \"{}\" has no chicken template; the spawner of kind {} needs at least one",
                                   file, key, k));
        }
    }

    // There is no list for kind 2, which shares Paths1. The order must match kPathsNeeded and
    // kPathNeeds, which are read with the same index.
    const std::array<std::pair<const char*, std::vector<PathInfor>*>, 4> paths{{
        {"Paths1", &mode.Paths1},
        {"Paths3", &mode.Paths3},
        {"Paths4", &mode.Paths4},
        {"Paths5", &mode.Paths5},
    }};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const auto& [key, list] = paths[i];
        *list = ReadPaths(doc, key, file, errors);
        // Index 3 is Paths5, so this is the same rule as for the chickens although the number
        // differs.
        const bool runs = i < 3 || mode.Kind5Enabled;
        const auto need = static_cast<std::size_t>(EndLessMode::kPathsNeeded[i]);
        // Counts the paths that survived ReadPaths: with a need of 4, five entries of which two
        // were dropped leave 3 and are reported.
        if (runs && list->size() < need) {
            errors.Add(fmt::format("{}: \"{}\" holds {} path{}; it needs at least {} ({})", file, key, list->size(),
                                   list->size() == 1 ? "" : "s", need, kPathNeeds[i]));
        }
    }

    // A missing key and a value that is not a string both end in the else branch, which leaves the
    // field as it was. A name that is not found sets it to null.
    if (auto it = doc.find("BulletAttack2"); it != doc.end() && it->is_string()) {
        mode.BulletAttack2 = lookups.projectile ? lookups.projectile(it->get<std::string>()) : nullptr;
        if (!mode.BulletAttack2) {
            errors.Add(
                fmt::format("{}: \"BulletAttack2\" names \"{}\", which is not a falling-object template of "
                            "the kind Shit",
                            file, it->get<std::string>()));
        }
    } else {
        errors.Add(file + ": \"BulletAttack2\" must name the projectile template (a Shit of items.json)");
    }
}

EndLessMode* BuildPlayEndless(Scene& scene, PlayLevel& level, ContentErrors& errors) {
    GameObject& object = scene.CreateObject("EndLessMode");
    EndLessMode& mode = object.AddComponent<EndLessMode>();
    EndlessLookups lookups;
    // Captures `level` by reference, which holds because the lookups are used only inside this
    // function.
    lookups.chicken = [&level](const std::string& name) -> Chicken* {
        if (!level.director) return nullptr;
        for (GameObject* o : level.director->arrChicken) {
            // The first object with the name decides: if it has no Chicken component the result is
            // null, even if a later one would fit.
            if (o && o->name == name) return o->GetComponent<Chicken>();
        }
        return nullptr;
    };
    lookups.projectile = [&level](const std::string& name) -> Shit* {
        DVChickenManager* drops = level.chickenManager;
        DVItem* shit = drops ? drops->goShit : nullptr;
        // Only the chicken manager's own drop template can match; another name gives null.
        return shit && shit->gameObject().name == name ? shit->gameObject().GetComponent<Shit>() : nullptr;
    };
    if (const std::optional<std::string> text = Resources::LoadText(kEndlessContentPath)) {
        ReadEndlessContent(*text, kEndlessContentPath, lookups, mode, errors);
    } else {
        // The object is still built and returned, so the caller gets a component in this case too.
        errors.Add(std::string(kEndlessContentPath) + ": could not be read; endless runs spawn nothing");
    }
    // Out of play until a run starts it: arcade play does not meet it at all.
    object.SetActive(false);
    // Comes after the content is read and the object is switched off, so the component is already
    // filled and inactive at this point.
    scene.Awaken(object);
    return &mode;
}
