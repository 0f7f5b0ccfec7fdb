#pragma once

#include "engine/Module.h"

#include <functional>
#include <map>
#include <memory>

// Factories of unit generators by type id. The first factory registered for
// an id wins, so a product cannot silently replace a built-in module.
class ModuleRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Module>()>;

    void registerType (int typeId, Factory factory);

    template <class ModuleClass>
    void registerClass (int typeId)
    {
        registerType (typeId, [] { return std::unique_ptr<Module> (new ModuleClass()); });
    }

    bool contains (int typeId) const;
    // Null when no factory is registered for the id.
    std::unique_ptr<Module> create (int typeId) const;

private:
    std::map<int, Factory> factories;
};
