/*
 * Maps type ids to factories and calls the matching one to make a module; an empty factory is
 * ignored, so it never takes up an id.
 */
#include "engine/ModuleRegistry.h"

void ModuleRegistry::registerType (int typeId, Factory factory)
{
    if (factory)
        factories.emplace (typeId, std::move (factory));
}

bool ModuleRegistry::contains (int typeId) const
{
    return factories.find (typeId) != factories.end();
}

std::unique_ptr<Module> ModuleRegistry::create (int typeId) const
{
    const auto found = factories.find (typeId);
    if (found == factories.end())
        return nullptr;
    return found->second();
}
