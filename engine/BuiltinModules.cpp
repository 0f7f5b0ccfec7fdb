#include "engine/BuiltinModules.h"

#include "engine/ModuleRegistry.h"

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

// One line per unit generator, in type-id order:
//     registry.registerClass<UG2Multiply>(7);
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
}
