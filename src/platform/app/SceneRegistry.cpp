#include "platform/app/SceneRegistry.hpp"

#include <algorithm>
#include <utility>

#include "platform/io/Debug.hpp"

namespace {
std::vector<std::pair<std::string, SceneRegistry::Builder>>& Entries() {
    static std::vector<std::pair<std::string, SceneRegistry::Builder>> entries;
    return entries;
}
}  // namespace

void SceneRegistry::Register(std::string name, Builder builder) {
    auto& e = Entries();
    auto it = std::find_if(e.begin(), e.end(), [&](const auto& p) { return p.first == name; });
    if (it != e.end()) {
        it->second = std::move(builder);
    } else {
        e.emplace_back(std::move(name), std::move(builder));
    }
}

bool SceneRegistry::Build(std::string_view name, Scene& scene) {
    for (auto& [n, b] : Entries()) {
        if (n == name) {
            b(scene);
            return true;
        }
    }
    Debug::LogError("No scene named '{}'", name);
    return false;
}

bool SceneRegistry::Has(std::string_view name) {
    const auto& e = Entries();
    return std::any_of(e.begin(), e.end(), [&](const auto& p) { return p.first == name; });
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [n, b] : Entries()) out.push_back(n);
    return out;
}
