#pragma once

class ModuleRegistry;

// Registers every built-in unit generator (type ids 0 to 35) with the
// registry. The engine calls it once, when it is constructed.
void registerBuiltinModules (ModuleRegistry& registry);
