#include "engine/BuiltinModules.h"

#include "engine/ModuleRegistry.h"

// One line per unit generator, in type-id order:
//     registry.registerClass<UG2Multiply>(7);
void registerBuiltinModules(ModuleRegistry& registry)
{
    static_cast<void>(registry);
}
