#include "engine/BuiltinModules.h"

#include "engine/ModuleRegistry.h"
#include "engine/ugens/UGDbgDump.h"
#include "engine/ugens/UGSuperOsc.h"
#include "engine/ugens/UGWidenStereo.h"
#include "engine/ugens/UGWrap.h"

// One line per unit generator, in type-id order:
//     registry.registerClass<UG2Multiply>(7);
void registerBuiltinModules(ModuleRegistry& registry)
{
    static_cast<void>(registry);

    // Debug dump, wrap, stereo widener and oscillator.
    registry.registerClass<UGDbgDump>(UGDbgDump::typeId);
    registry.registerClass<UGWrap>(UGWrap::typeId);
    registry.registerClass<UGWidenStereo>(UGWidenStereo::typeId);
    registry.registerClass<UGSuperOsc>(UGSuperOsc::typeId);
}
