/*
 * Holds the component factories in one table shared by the whole program, built on first use so
 * that registration at any moment finds it ready.
 */
#include "scene/ComponentRegistry.hpp"

#include "platform/app/NamedTable.hpp"

namespace {
NamedTable<ComponentRegistry::Factory>& Entries() {
    static NamedTable<ComponentRegistry::Factory> entries;
    return entries;
}
}  // namespace

void ComponentRegistry::Add(std::string name, Factory factory) { Entries().Set(std::move(name), std::move(factory)); }

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view name) { return Entries().Find(name); }

void ComponentRegistry::Clear() { Entries().Clear(); }
