/*
 * Fills the caller's registry with the 36 built-in module classes, so that modules can be made
 * from a type id. Each call passes the class as the template argument and that class's own typeId
 * as the value, which ties the id to what gets built. A class needs both its include and its line
 * in the function: with the include alone the code still compiles, but the class is not registered
 * here.
 */
#include "engine/BuiltinModules.h"

#include "engine/ModuleRegistry.h"
#include "engine/ugens/filters/UGDLFilter.h"
#include "engine/ugens/meters/UGLevelMeter.h"
#include "engine/ugens/routing/UGLinearCrossfade.h"
#include "engine/ugens/routing/UGMixer.h"
#include "engine/ugens/oscillators/UGNoise.h"
#include "engine/ugens/routing/UGPan.h"
#include "engine/ugens/control/UGSampleAndHold.h"
#include "engine/ugens/routing/UGSelectIn.h"
#include "engine/ugens/control/UGState.h"
#include "engine/ugens/control/UGStatic.h"

// Arithmetic, routing, bounds, comparison, delay lines and smoothing.
#include "engine/ugens/delay/EchoModule.h"
#include "engine/ugens/arithmetic/UG2Add.h"
#include "engine/ugens/arithmetic/UG2Divide.h"
#include "engine/ugens/arithmetic/UG2Multiply.h"
#include "engine/ugens/arithmetic/UG2Subtract.h"
#include "engine/ugens/arithmetic/UG4Add.h"
#include "engine/ugens/arithmetic/UGBounds.h"
#include "engine/ugens/routing/UGBuffer.h"
#include "engine/ugens/control/UGChainState.h"
#include "engine/ugens/arithmetic/UGCompare.h"
#include "engine/ugens/routing/UGCopy.h"
#include "engine/ugens/delay/UGDelay.h"
#include "engine/ugens/filters/UGInertiaV.h"
#include "engine/ugens/filters/UGSmoother.h"

// Envelopes, phasors, LFO and coefficient filter.
#include "engine/ugens/envelopes/UGADSR.h"
#include "engine/ugens/envelopes/UGFadeIn.h"
#include "engine/ugens/envelopes/UGFadeOut.h"
#include "engine/ugens/filters/UGGenFilter.h"
#include "engine/ugens/oscillators/UGLFO.h"
#include "engine/ugens/oscillators/UGPhasorHz.h"
#include "engine/ugens/oscillators/UGPhasorTempo.h"
#include "engine/ugens/oscillators/UGPhasorTuned.h"
#include "engine/ugens/meters/UGDbgDump.h"
#include "engine/ugens/oscillators/UGSuperOsc.h"
#include "engine/ugens/routing/UGWidenStereo.h"
#include "engine/ugens/arithmetic/UGWrap.h"

// One line per unit generator, each under the type id its class names.
void registerBuiltinModules (ModuleRegistry& registry)
{
    // Arithmetic, routing, bounds, comparison, delay lines and smoothing.
    registry.registerClass<UGInertiaV> (UGInertiaV::typeId);
    // The class name stands twice on the line and both must agree: the template argument picks the
    // class, the value picks the id. UGCopy paired with UGBuffer::typeId would put UGCopy under
    // UGBuffer's id.
    registry.registerClass<UGCopy> (UGCopy::typeId);
    registry.registerClass<UGBuffer> (UGBuffer::typeId);
    registry.registerClass<UG2Multiply> (UG2Multiply::typeId);
    registry.registerClass<UGSmoother> (UGSmoother::typeId);
    registry.registerClass<UG2Add> (UG2Add::typeId);
    // A class of its own rather than a variant of UG2Add, so it needs its own line.
    registry.registerClass<UG4Add> (UG4Add::typeId);
    registry.registerClass<UG2Subtract> (UG2Subtract::typeId);
    registry.registerClass<UG2Divide> (UG2Divide::typeId);
    registry.registerClass<UGDelay> (UGDelay::typeId);
    // The missing UG prefix makes no difference here, since the call uses just the type and its
    // id.
    registry.registerClass<EchoModule> (EchoModule::typeId);
    registry.registerClass<UGBounds> (UGBounds::typeId);
    registry.registerClass<UGChainState> (UGChainState::typeId);
    registry.registerClass<UGCompare> (UGCompare::typeId);
    // Filter, mixing, sources, selection, transport state and metering.
    registry.registerClass<UGNoise> (UGNoise::typeId);
    // The headers for this group are in the first include block, although the group is registered
    // second.
    registry.registerClass<UGStatic> (UGStatic::typeId);
    registry.registerClass<UGLinearCrossfade> (UGLinearCrossfade::typeId);
    registry.registerClass<UGMixer> (UGMixer::typeId);
    registry.registerClass<UGPan> (UGPan::typeId);
    registry.registerClass<UGDLFilter> (UGDLFilter::typeId);
    registry.registerClass<UGSampleAndHold> (UGSampleAndHold::typeId);
    registry.registerClass<UGState> (UGState::typeId);
    registry.registerClass<UGSelectIn> (UGSelectIn::typeId);
    registry.registerClass<UGLevelMeter> (UGLevelMeter::typeId);
    // Envelopes, phasors, LFO and coefficient filter.
    registry.registerClass<UGADSR> (UGADSR::typeId);
    registry.registerClass<UGFadeIn> (UGFadeIn::typeId);
    registry.registerClass<UGFadeOut> (UGFadeOut::typeId);
    // The three phasors are separate classes under their own ids, so each needs its own
    // registration.
    registry.registerClass<UGPhasorHz> (UGPhasorHz::typeId);
    registry.registerClass<UGPhasorTuned> (UGPhasorTuned::typeId);
    registry.registerClass<UGPhasorTempo> (UGPhasorTempo::typeId);
    registry.registerClass<UGLFO> (UGLFO::typeId);
    registry.registerClass<UGGenFilter> (UGGenFilter::typeId);

    // Debug dump, wrap, stereo widener and oscillator.
    registry.registerClass<UGDbgDump> (UGDbgDump::typeId);
    // The headers for this last group close the include block headed by the envelopes.
    registry.registerClass<UGWrap> (UGWrap::typeId);
    registry.registerClass<UGWidenStereo> (UGWidenStereo::typeId);
    // Registration happens at run time, so a line left out for a new class gives no compile error.
    registry.registerClass<UGSuperOsc> (UGSuperOsc::typeId);
}
