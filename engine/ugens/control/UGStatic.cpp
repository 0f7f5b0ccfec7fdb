/*
 * Puts out one stored value: prepare marks the output silent or constant by its size, and process
 * follows that mark, skipping the slot or writing the value once.
 */
#include "engine/ugens/control/UGStatic.h"

#include "engine/ugens/shared/UnitMath.h"

#include <cmath>

UGStatic::UGStatic()
{
    numOutputs = 1;
    holdsWhenConstant = true;
}

void UGStatic::bindPorts()
{
    outputs.bind (0, &out);
}

bool UGStatic::prepare() noexcept
{
    if (std::abs (value) <= unitmath::zeroThreshold)
        outputs.markSilent (0);
    else
        outputs.markConstant (0);
    return true;
}

void UGStatic::process (int) noexcept
{
    if (outputs.isSilent (0))
        outputs.skip (0);
    else
        outputs.write (0, value);
}

void UGStatic::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        value = message.getFloatValue();
}
