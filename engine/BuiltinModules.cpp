#include "engine/BuiltinModules.h"

#include "engine/ModuleRegistry.h"
#include "engine/ugens/UGDLFilter.h"
#include "engine/ugens/UGLevelMeter.h"
#include "engine/ugens/UGLinearCrossfade.h"
#include "engine/ugens/UGMixer.h"
#include "engine/ugens/UGNoise.h"
#include "engine/ugens/UGPan.h"
#include "engine/ugens/UGSampleAndHold.h"
#include "engine/ugens/UGSelectIn.h"
#include "engine/ugens/UGState.h"
#include "engine/ugens/UGStatic.h"

// One line per unit generator, in type-id order:
//     registry.registerClass<UG2Multiply>(7);
void registerBuiltinModules(ModuleRegistry& registry)
{
    // Filter, mixing, sources, selection, transport state and metering.
    registry.registerClass<UGNoise>(UGNoise::typeId);
    registry.registerClass<UGStatic>(UGStatic::typeId);
    registry.registerClass<UGLinearCrossfade>(UGLinearCrossfade::typeId);
    registry.registerClass<UGMixer>(UGMixer::typeId);
    registry.registerClass<UGPan>(UGPan::typeId);
    registry.registerClass<UGDLFilter>(UGDLFilter::typeId);
    registry.registerClass<UGSampleAndHold>(UGSampleAndHold::typeId);
    registry.registerClass<UGState>(UGState::typeId);
    registry.registerClass<UGSelectIn>(UGSelectIn::typeId);
    registry.registerClass<UGLevelMeter>(UGLevelMeter::typeId);
}
