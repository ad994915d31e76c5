/*
 * Keeps scene builders in one table shared by the whole process and runs the one asked for on the
 * caller's scene.
 */
#include "platform/app/SceneRegistry.hpp"

#include "platform/app/NamedTable.hpp"
#include "platform/io/Debug.hpp"

namespace {
NamedTable<SceneRegistry::Builder>& Entries() {
    // Created on first use, so registering works even from another file's static initialiser,
    // whatever order those run in.
    static NamedTable<SceneRegistry::Builder> entries;
    return entries;
}
}  // namespace

void SceneRegistry::Register(std::string name, Builder builder) { Entries().Set(std::move(name), std::move(builder)); }

bool SceneRegistry::Build(std::string_view name, Scene& scene) {
    if (Builder* b = Entries().Find(name)) {
        (*b)(scene);
        return true;
    }
    Debug::LogError("No scene named '{}'", name);
    return false;
}

bool SceneRegistry::Has(std::string_view name) { return Entries().Find(name) != nullptr; }

std::vector<std::string> SceneRegistry::Names() { return Entries().Names(); }
