#include "scene/ComponentRegistry.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.hpp"

namespace {
std::vector<std::pair<std::string, ComponentRegistry::Factory>>& Entries() {
    static std::vector<std::pair<std::string, ComponentRegistry::Factory>> entries;
    return entries;
}
}  // namespace

void ComponentRegistry::Add(std::string name, Factory factory) {
    auto& e = Entries();
    auto it = std::find_if(e.begin(), e.end(), [&](const auto& p) { return p.first == name; });
    if (it != e.end()) {
        it->second = std::move(factory);
    } else {
        e.emplace_back(std::move(name), std::move(factory));
    }
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view name) {
    for (const auto& [n, f] : Entries()) {
        if (n == name) return &f;
    }
    return nullptr;
}

void ComponentRegistry::Clear() { Entries().clear(); }
