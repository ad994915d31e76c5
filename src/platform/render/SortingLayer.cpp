/*
 * Maps layer names to their place in one fixed list and back, with unknown input falling to
 * Default both ways and a warning only from the name lookup. The list's order must match the
 * constants in the class.
 */
#include "platform/render/SortingLayer.hpp"

#include "platform/io/Debug.hpp"

const std::vector<std::string>& SortingLayer::layers() {
    static const std::vector<std::string> names{"Background", "Default", "Enemy", "Player", "Effect", "UI"};
    return names;
}

int SortingLayer::NameToID(std::string_view name) {
    const auto& names = layers();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    Debug::LogWarning("Unknown sorting layer '{}'; drawing in \"Default\"", name);
    return Default;
}

const std::string& SortingLayer::IDToName(int id) {
    const auto& names = layers();
    if (id < 0 || id >= static_cast<int>(names.size())) return names[Default];
    return names[static_cast<std::size_t>(id)];
}
