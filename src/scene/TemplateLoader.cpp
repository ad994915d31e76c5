/*
 * Builds scene objects from JSON templates. LoadFile reads the text and hands it to LoadText,
 * which parses it and passes each entry to BuildObject; that function calls itself for the
 * children. Problems are collected in `errors` while loading goes on, so an unknown component or a
 * child that is not an object is skipped and its siblings are still built. An unreadable file, a
 * parse error or a missing "templates" array ends the load with an empty list.
 */
#include "scene/TemplateLoader.hpp"

#include "platform/core/Scene.hpp"
#include "platform/io/Resources.hpp"

namespace {
using nlohmann::json;

// An absent key gives the fallback silently; a malformed one gives it with an error. The fallback
// is used whole, never mixed with numbers that were read.
Vector3 ReadVector(const json& j, const std::string& where, const char* key, Vector3 fallback, ContentErrors& errors) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() < 2 || it->size() > 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        (it->size() == 3 && !(*it)[2].is_number())) {
        errors.Add(where + ": \"" + key + "\" must be an array of 2 or 3 numbers");
        return fallback;
    }
    // Two numbers are enough: a position of [3, 4] becomes {3, 4, 0}.
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 ? (*it)[2].get<float>() : 0.0f};
}

// Creates the object before its components and children, and leaves waking to the caller so that
// the whole tree exists first.
GameObject& BuildObject(Scene& scene, const json& j, const std::string& file, GameObject* parent,
                        ContentErrors& errors) {
    const std::string name = j.value("name", std::string("(unnamed)"));
    const std::string where = file + ": " + name;
    GameObject& o = scene.CreateObject(name, parent);
    if (!j.contains("name")) errors.Add(where + ": an object has no \"name\"");
    FieldReader fields{j, where, errors};
    fields.Read("tag", o.tag);
    fields.Read("layer", o.layer);
    bool active = true;
    fields.Read("active", active);
    o.SetActive(active);
    o.transform().localPosition = ReadVector(j, where, "position", {}, errors);
    fields.Read("rotation", o.transform().localEulerAngles.z);
    o.transform().localScale = ReadVector(j, where, "scale", {1, 1, 1}, errors);

    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            errors.Add(where + ": \"components\" must be an array");
        } else {
            for (const json& c : *it) {
                // A component that is not an object ends up with an empty type too, and so gets
                // the same error.
                const std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
                if (type.empty()) {
                    errors.Add(where + ": a component has no \"type\"");
                    continue;
                }
                const ComponentRegistry::Factory* factory = ComponentRegistry::Find(type);
                if (!factory) {
                    errors.Add(where + ": unknown component type \"" + type + "\"");
                    continue;
                }
                (*factory)(o, FieldReader{c, where + ": " + type, errors});
            }
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            errors.Add(where + ": \"children\" must be an array");
        } else {
            for (const json& child : *it) {
                if (child.is_object()) {
                    BuildObject(scene, child, file, &o, errors);
                } else {
                    errors.Add(where + ": a child must be an object");
                }
            }
        }
    }
    return o;
}
}  // namespace

std::vector<GameObject*> TemplateLoader::LoadFile(Scene& scene, const std::string& path, GameObject* parent,
                                                  ContentErrors& errors) {
    const auto text = Resources::LoadText(path);
    if (!text) {
        errors.Add(path + ": the file cannot be read");
        return {};
    }
    return LoadText(scene, *text, path, parent, errors);
}

std::vector<GameObject*> TemplateLoader::LoadText(Scene& scene, const std::string& text, const std::string& file,
                                                  GameObject* parent, ContentErrors& errors) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        errors.Add(file + ": not valid JSON at byte " + std::to_string(e.byte) + ": " + e.what());
        return {};
    }
    // On a value that is not an object, find returns end(), so the lookup can come before the
    // is_object test.
    auto it = doc.find("templates");
    if (!doc.is_object() || it == doc.end() || !it->is_array()) {
        errors.Add(file + ": expected an object with a \"templates\" array");
        return {};
    }
    std::vector<GameObject*> built;
    for (const json& t : *it) {
        if (!t.is_object()) {
            errors.Add(file + ": a template must be an object");
            continue;
        }
        GameObject& o = BuildObject(scene, t, file, parent, errors);
        // Waking happens once per template, from its root, before the next template is built.
        scene.Awaken(o);
        // Rejected entries leave no gap, so an index in the result can differ from the one in the
        // file.
        built.push_back(&o);
    }
    return built;
}
