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

// Arithmetic, routing, bounds, comparison, delay lines and smoothing.
#include "engine/ugens/EchoModule.h"
#include "engine/ugens/UG2Add.h"
#include "engine/ugens/UG2Divide.h"
#include "engine/ugens/UG2Multiply.h"
#include "engine/ugens/UG2Subtract.h"
#include "engine/ugens/UG4Add.h"
#include "engine/ugens/UGBounds.h"
#include "engine/ugens/UGBuffer.h"
#include "engine/ugens/UGChainState.h"
#include "engine/ugens/UGCompare.h"
#include "engine/ugens/UGCopy.h"
#include "engine/ugens/UGDelay.h"
#include "engine/ugens/UGInertiaV.h"
#include "engine/ugens/UGSmoother.h"

// Envelopes, phasors, LFO and coefficient filter.
#include "engine/ugens/UGADSR.h"
#include "engine/ugens/UGFadeIn.h"
#include "engine/ugens/UGFadeOut.h"
#include "engine/ugens/UGGenFilter.h"
#include "engine/ugens/UGLFO.h"
#include "engine/ugens/UGPhasorHz.h"
#include "engine/ugens/UGPhasorTempo.h"
#include "engine/ugens/UGPhasorTuned.h"
#include "engine/ugens/UGDbgDump.h"
#include "engine/ugens/UGSuperOsc.h"
#include "engine/ugens/UGWidenStereo.h"
#include "engine/ugens/UGWrap.h"

// One line per unit generator, each under the type id its class names.
void registerBuiltinModules(ModuleRegistry& registry)
{
    // Arithmetic, routing, bounds, comparison, delay lines and smoothing.
    registry.registerClass<UGInertiaV>(UGInertiaV::typeId);
    registry.registerClass<UGCopy>(UGCopy::typeId);
    registry.registerClass<UGBuffer>(UGBuffer::typeId);
    registry.registerClass<UG2Multiply>(UG2Multiply::typeId);
    registry.registerClass<UGSmoother>(UGSmoother::typeId);
    registry.registerClass<UG2Add>(UG2Add::typeId);
    registry.registerClass<UG4Add>(UG4Add::typeId);
    registry.registerClass<UG2Subtract>(UG2Subtract::typeId);
    registry.registerClass<UG2Divide>(UG2Divide::typeId);
    registry.registerClass<UGDelay>(UGDelay::typeId);
    registry.registerClass<EchoModule>(EchoModule::typeId);
    registry.registerClass<UGBounds>(UGBounds::typeId);
    registry.registerClass<UGChainState>(UGChainState::typeId);
    registry.registerClass<UGCompare>(UGCompare::typeId);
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
    // Envelopes, phasors, LFO and coefficient filter.
    registry.registerClass<UGADSR>(UGADSR::typeId);
    registry.registerClass<UGFadeIn>(UGFadeIn::typeId);
    registry.registerClass<UGFadeOut>(UGFadeOut::typeId);
    registry.registerClass<UGPhasorHz>(UGPhasorHz::typeId);
    registry.registerClass<UGPhasorTuned>(UGPhasorTuned::typeId);
    registry.registerClass<UGPhasorTempo>(UGPhasorTempo::typeId);
    registry.registerClass<UGLFO>(UGLFO::typeId);
    registry.registerClass<UGGenFilter>(UGGenFilter::typeId);

    // Debug dump, wrap, stereo widener and oscillator.
    registry.registerClass<UGDbgDump>(UGDbgDump::typeId);
    registry.registerClass<UGWrap>(UGWrap::typeId);
    registry.registerClass<UGWidenStereo>(UGWidenStereo::typeId);
    registry.registerClass<UGSuperOsc>(UGSuperOsc::typeId);
}
