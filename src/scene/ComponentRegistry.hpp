#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.hpp"

// Problems found while reading content, each naming the file and the place in it.
struct ContentErrors {
    std::vector<std::string> messages;
    void Add(std::string message) { messages.push_back(std::move(message)); }
    bool empty() const { return messages.empty(); }
};

// Reads one component's fields from its JSON object. `where` names the file and
// object for messages ("content/templates/chickens.json: Chicken1: DVChicken").
struct FieldReader {
    const nlohmann::json& json;
    std::string where;
    ContentErrors& errors;

    // Reads `key` into `value` if present; a value of the wrong type is reported and ignored.
    template <class T>
    void Read(const char* key, T& value) const {
        auto it = json.find(key);
        if (it == json.end()) return;
        try {
            value = it->template get<T>();
        } catch (const nlohmann::json::exception&) {
            errors.Add(where + ": field \"" + key + "\" has the wrong type (" + it->type_name() + ")");
        }
    }
    bool Has(const char* key) const { return json.contains(key); }
};

// Component types that content can name, each with the function that adds it to
// an object and reads its fields. scene/ registers every type templates may use.
class ComponentRegistry {
public:
    using Factory = std::function<Component&(GameObject&, const FieldReader&)>;

    // Registers T under `name`; `read` fills the new component from its fields.
    template <class T>
    static void Register(std::string name, std::function<void(T&, const FieldReader&)> read = {}) {
        Add(std::move(name), [read](GameObject& o, const FieldReader& f) -> Component& {
            T& c = o.AddComponent<T>();
            if (read) read(c, f);
            return c;
        });
    }
    static const Factory* Find(std::string_view name);
    static void Clear();

private:
    static void Add(std::string name, Factory factory);
};
