#include "engine/BuiltinModules.h"

#include "engine/ModuleRegistry.h"

// Envelopes, phasors, LFO and coefficient filter.
#include "engine/ugens/UGADSR.h"
#include "engine/ugens/UGFadeIn.h"
#include "engine/ugens/UGFadeOut.h"
#include "engine/ugens/UGGenFilter.h"
#include "engine/ugens/UGLFO.h"
#include "engine/ugens/UGPhasorHz.h"
#include "engine/ugens/UGPhasorTempo.h"
#include "engine/ugens/UGPhasorTuned.h"

// One line per unit generator, in type-id order:
//     registry.registerClass<UG2Multiply>(7);
void registerBuiltinModules(ModuleRegistry& registry)
{
    // Envelopes, phasors, LFO and coefficient filter.
    registry.registerClass<UGADSR>(2);
    registry.registerClass<UGFadeIn>(3);
    registry.registerClass<UGFadeOut>(4);
    registry.registerClass<UGPhasorHz>(16);
    registry.registerClass<UGPhasorTuned>(17);
    registry.registerClass<UGPhasorTempo>(18);
    registry.registerClass<UGLFO>(27);
    registry.registerClass<UGGenFilter>(34);
}
